#pragma once
// Auto-play (委任): a small controller on the auto-play canvas that plays the
// campaign for the player. Every frame it looks at which screens are open and
// answers the first one that needs an answer, after a fixed delay, with a short
// speech balloon: help pages are skipped, notices, evaluations and level-up windows
// closed, the map menu's attack pressed and the roster's auto-dispatch chosen by
// the defenders' morale. It then waits until that screen is gone. The cancel button
// ends it; so do the clear and game-over screens (End).
//
// An answer waits on the controller's own node: cancelling drops it with the
// controller, and a screen closed by other means meanwhile drops it too, so a late
// answer never lands on the screen that came next (docs/autoplay.md).
#include <array>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"

class ScreenOpener;

class AutoPlayPanel : public SimpleInstance<AutoPlayPanel> {
 public:
  static constexpr std::string_view kClassName = "AutoPlayPanel";
  enum class kStep {
    Polling = 0,
    WaitDestroyHelpPanel = 1,
    WaitDestroyNoticePanel = 2,
    WaitDestroyMapMenuPanel = 3,
    WaitDestroyEvalPanel = 4,
    WaitDestroyBushoListPanel = 5,
    WaitDestroyBushoLevelUpPanel = 6,
  };
  static constexpr float kHelpDelay = 5;
  static constexpr float kNoticeDelay = 5;
  static constexpr float kMapMenuDelay = 1;
  static constexpr float kEvalDelay = 5;
  static constexpr float kLevelUpDelay = 5;
  static constexpr float kRosterDelay = 2;
  static constexpr float kBalloonTime = 2;
  // Above this morale red warlords lower it; at or below it blue ones batter the walls.
  static constexpr int kRedMoraleAbove = 33;
  static constexpr std::string_view kHelpMsg = "フムフム";
  static constexpr std::string_view kAttackMsg = "いざっ！";
  static constexpr std::string_view kEvalMsg = "勝利っ";
  static constexpr std::string_view kLevelUpMsg = "やったー";
  static constexpr std::array<std::string_view, 3> kDispatchMsgs = {"いっけー", "こうかな？", "がんばって！"};

  Bound<eng::Button> cancelButton{this, "cancelButton"};
  Bound<eng::Node> balloon{this, "balloon"};
  Bound<eng::Text> balloonText{this, "balloonText"};

  // Starts auto-play: the scene's flag on, the controller on the auto-play canvas.
  static AutoPlayPanel* Begin();
  // Ends auto-play for the clear and game-over screens: the controller goes, and
  // auto-play and speed-up are switched off (game speed 1).
  static void End();
  // Takes its requests from the other screens (ScreenRequests.h).
  static void RegisterRequests(ScreenOpener& opener);

  void Init() override;
  void Update() override;
  void ShowMsg(std::string_view msg);
  void OnClickCancelButton();

  // Red warlords while the defenders' morale is above 33, else blue ones.
  static bool DispatchesRed(int morale) { return morale > kRedMoraleAbove; }
  kStep GetStep() const { return step; }
  bool HasPendingAction() const;  // an answer waits for its delay

 private:
  void Poll();
  bool IsAwaitedScreenOpen() const;
  // Moves to `next` now and runs `action` after `delay` unless dropped first.
  void Answer(kStep next, float delay, void (AutoPlayPanel::*action)());
  eng::Routine AnswerLater(float delay, void (AutoPlayPanel::*action)());
  eng::Routine HideBalloonLater();

  void SkipHelp();
  void CloseNotice();
  void Attack();
  void CloseEval();
  void CloseLevelUp();
  void Dispatch();

  kStep step = kStep::Polling;
  eng::RoutineId pendingAction = 0;
  eng::RoutineId balloonRoutine = 0;
  bool ending = false;
};
