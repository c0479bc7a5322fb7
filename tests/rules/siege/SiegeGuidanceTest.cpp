// What the siege tells the player: the opening's tutorial, the prompt before each
// dispatch, the beginner's waits.
#include <gtest/gtest.h>

#include "lib/SaveData.h"
#include "rules/siege/SiegeGuidance.h"
#include "rules/siege/SiegeWorld.h"

namespace {

class SiegeGuidanceTest : public SiegeWorld {
 protected:
  void Plays(int count) { SaveData::SetInt("PPKEY__PLAY_COUNT", count); }
  void Finish(std::initializer_list<int> ids) {
    for (int id : ids) record.AddTutorialHistoryList(id);
  }
};

}  // namespace

TEST_F(SiegeGuidanceTest, TheOpeningShowsTheFirstUnfinishedTutorialThatApplies) {
  Plays(1);
  // On the first play nothing applies until somebody is tired.
  EXPECT_EQ(SiegeGuidance::GetOpeningTutorial(record, false), 0);
  record.SetTiredBushoList({1});
  EXPECT_EQ(SiegeGuidance::GetOpeningTutorial(record, false), 600);
  Finish({600});
  EXPECT_EQ(SiegeGuidance::GetOpeningTutorial(record, false), 0);
  Plays(3);
  EXPECT_EQ(SiegeGuidance::GetOpeningTutorial(record, false), 700);
  Finish({700});
  EXPECT_EQ(SiegeGuidance::GetOpeningTutorial(record, false), 800);
  Finish({800});
  // The second argument opens two more tutorials, tried after the earlier ones are finished.
  EXPECT_EQ(SiegeGuidance::GetOpeningTutorial(record, true), 1200);
  record.AddClearedAreaList(2);
  // 1200 is still unfinished here, yet 1100 wins once region 2 is cleared, so it comes first in
  // the order.
  EXPECT_EQ(SiegeGuidance::GetOpeningTutorial(record, true), 1100);
  Finish({1100, 1200});
  EXPECT_EQ(SiegeGuidance::GetOpeningTutorial(record, true), 0);
}

TEST_F(SiegeGuidanceTest, ThePromptBeforeEachDispatch) {
  using K = SiegeGuidance::RosterPrompt::kKind;
  // The beginner's tip turns at morale 33, the highest value at which blue dice are doubled: above
  // it red is advised, from there down blue.
  struct Case {
    const char* what;
    int plays;
    bool tutorialDone, blueLeft, call;
    int morale;
    K kind;
    const char* tip;
  } cases[] = {
      {"no blue left, no help", 9, true, false, false, 50, K::RetreatTip, SiegeGuidance::kRetreatTip},
      {"no blue left, but help", 9, true, false, true, 50, K::FooterButtons, ""},
      {"the roster tutorial first", 9, false, true, false, 50, K::Tutorial, ""},
      {"a beginner, morale 34", 4, true, true, false, 34, K::BeginnerTip, SiegeGuidance::kRedFirstTip},
      {"a beginner, morale 33", 4, true, true, false, 33, K::BeginnerTip, SiegeGuidance::kBlueNowTip},
      {"past the beginner's campaigns", 5, true, true, false, 10, K::FooterButtons, ""},
  };
  for (const auto& c : cases) {
    // Without this, tutorial 300 finished by an earlier row would hide the tutorial prompt in the
    // third one. The play count has to be set afterwards, or it would be wiped as well.
    SaveData::Clear();
    Plays(c.plays);
    if (c.tutorialDone) Finish({300});
    const auto prompt = SiegeGuidance::GetRosterPrompt(record, c.blueLeft, c.call, c.morale);
    EXPECT_EQ(prompt.kind, c.kind) << c.what;
    EXPECT_EQ(prompt.tip, c.tip) << c.what;
  }
  // The wait drops at the same count as the tips: four plays is still a beginner, five is not.
  Plays(4);
  EXPECT_EQ(SiegeGuidance::GetBeginnerWait(record), 2.0f);
  Plays(5);
  EXPECT_EQ(SiegeGuidance::GetBeginnerWait(record), 1.0f);
}
