#pragma once
// What the siege tells the player and when: the beginner's longer waits, the one
// tutorial the opening may show, and the prompt before each dispatch (a tutorial,
// a tip, or just the footer buttons).
#include <string>

class ProgressRecord;

class SiegeGuidance {
 public:
  static constexpr int kRosterTutorial = 300;
  static constexpr const char* kRetreatTip = "勇将なくして城は落ちませぬ。早々に戦を終えましょう。";
  static constexpr const char* kRedFirstTip = "まずは知将で士気をさげましょう。";
  static constexpr const char* kBlueNowTip = "いまこそ勇将の出番です！";

  // A beginner has played at most BEGINNER_PLAY_COUNT campaigns.
  static bool IsBeginner(const ProgressRecord& record);
  // The pause after a step of the siege: 2 s for beginners, 1 s otherwise.
  static float GetBeginnerWait(const ProgressRecord& record);

  // The tutorial the opening shows, the first unfinished that applies: 600 with
  // tired warlords, 700 from the second campaign, 800 from the third, 1100 once a
  // region is cleared, 1200 once reinforcements are offered. 0 for none.
  static int GetOpeningTutorial(const ProgressRecord& record, bool isEnableCall);

  struct RosterPrompt {
    enum class kKind { RetreatTip, Tutorial, FooterButtons, BeginnerTip };
    kKind kind = kKind::FooterButtons;
    std::string tip;  // for the two tips
  };
  // Before each dispatch: with no blue warlord left and no help to call, the advice
  // to retreat fast; else the roster tutorial until it is done; else, for a
  // beginner, a tip by morale (lower it first while above 33); else nothing but
  // the footer buttons.
  static RosterPrompt GetRosterPrompt(const ProgressRecord& record, bool isBlueBushoLeft, bool isEnableCall,
                                      int morale);
};
