// The evaluation window on its own: the order in which it reveals the banner, the
// count and the stars, the colours of the count as it passes the thresholds, the
// sounds, the hints by stars and play count, and closing with its hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "guidance/TipsPanel.h"
#include "hub/GameScene.h"
#include "screens/eval/EvalPanel.h"
#include "support/TestWorld.h"

namespace {

// Checks the window's text and hint rules as plain functions, then plays the window in a small
// world with simulated time. Each window test opens it with a day count and an evaluation, runs
// the clock to a point between two steps and looks at what is visible, lit or sounding. The times
// add up within a test, so changing one wait moves the checks after it.
TEST(EvalPanelRules, TheDayCountIsBlueUpToTheFirstThresholdAndRedPastTheSecond) {
  EXPECT_EQ(EvalPanel::ElapsedDaysText(0), "<color=#0000C8>0</color>日");
  EXPECT_EQ(EvalPanel::ElapsedDaysText(120), "<color=#0000C8>120</color>日");
  EXPECT_EQ(EvalPanel::ElapsedDaysText(121), "121日");
  EXPECT_EQ(EvalPanel::ElapsedDaysText(240), "240日");
  EXPECT_EQ(EvalPanel::ElapsedDaysText(241), "<color=#C80000>241</color>日");
}

// With two stars the days choose the hint: 137 and more speak of joining, 136 and fewer of
// capturing. One and three stars don't need the days for it.
TEST(EvalPanelRules, HintsByStarsAndDays) {
  EXPECT_EQ(EvalPanel::TipFor(1, 300), EvalPanel::kOneStarTip);
  EXPECT_EQ(EvalPanel::TipFor(2, 137), EvalPanel::kJoinTip);
  EXPECT_EQ(EvalPanel::TipFor(2, 136), EvalPanel::kCaptureTip);
  EXPECT_EQ(EvalPanel::TipFor(3, 40), EvalPanel::kRankTip);
  EXPECT_EQ(EvalPanel::TipFor(0, 40), EvalPanel::kRankTip) << "any other count gets the rank hint";
}

class EvalPanelTest : public ::testing::Test {
 protected:
  // Opens the window as the map does and lets its show sequence end (1 s).
  EvalPanel& Open(int elapsedDays, int eval) {
    // PlaySeq is handed over as the callback of Show, so it starts when the window has finished
    // opening. The times in the tests therefore count from the return of this method.
    EvalPanel* panel = EvalPanel::CreateInstance(&world.Canvas());
    panel->SetShiroName("吉田城");
    panel->Show([panel, elapsedDays, eval] { panel->PlaySeq(elapsedDays, eval); });
    world.Run(1.0);
    return *panel;
  }
  bool Shown(const char* name) { return world.IsVisible(std::string("GameCanvas/EvalPanel/**/") + name); }
  std::string Days() { return world.Text("GameCanvas/EvalPanel/**/elapsedDaysText"); }
  // All stars are visible whether earned or not, so a lit one is told by its sprite.
  int NbLit(const EvalPanel& panel) {
    int lit = 0;
    for (const eng::Image* star : panel.evalStars) lit += star->sprite == panel.brightStarSprite;
    return lit;
  }
  // A sound is found by its node under the scene and no longer counts once that node is due to be
  // destroyed. Ask soon after the sound should have started.
  int CountSe(int id) {
    int n = 0;
    for (const auto& child : world.Scene().GetNode().Children())
      if (child->Name() == "se_" + std::to_string(id) && !child->IsPendingDestroy()) ++n;
    return n;
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
};

// 300 days pass both colour limits, and an evaluation of 10 gives one star, so a single run covers
// the whole sequence.
TEST_F(EvalPanelTest, BannerThenTheCountInItsColoursThenTheStarsOneByOne) {
  eng::LogCapture log;
  EvalPanel& panel = Open(300, 10);
  EXPECT_EQ(world.Text("GameCanvas/EvalPanel/**/titleText"), "吉田城攻略");
  EXPECT_FALSE(Shown("hataImage"));
  EXPECT_FALSE(Shown("elapsedDaysText"));
  EXPECT_FALSE(Shown("evalStars/star0"));

  world.Run(0.6);  // the banner and the day caption
  EXPECT_TRUE(Shown("hataImage"));
  EXPECT_TRUE(Shown("elapsedDaysCaptionText"));
  EXPECT_FALSE(Shown("evalCaptionText"));

  // The count rises through the colours: blue, plain, red.
  std::vector<std::string> colours;
  // Looks at every frame for about 1.3 seconds and notes a colour only when it changes. A skipped
  // colour, or one that comes back, would make the list differ.
  for (int frame = 0; frame < 80; ++frame) {
    world.Run(1.0 / 60);
    if (!Shown("elapsedDaysText")) continue;
    const std::string days = Days();
    const std::string colour = days.find("#0000C8") != std::string::npos   ? "blue"
                               : days.find("#C80000") != std::string::npos ? "red"
                                                                           : "plain";
    if (colours.empty() || colours.back() != colour) colours.push_back(colour);
  }
  EXPECT_EQ(colours, (std::vector<std::string>{"blue", "plain", "red"}));
  EXPECT_EQ(Days(), "<color=#C80000>300</color>日");

  // About 2.4 seconds have passed by now, enough for the first star to be lit.
  world.Run(0.5);
  EXPECT_TRUE(Shown("evalCaptionText"));
  EXPECT_TRUE(Shown("evalStars/star2")) << "every star is shown, lit or not";
  EXPECT_EQ(NbLit(panel), 1);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
}

// An evaluation of 30 gives three stars. None is lit at 2.1 seconds, one at 2.4 and all three at
// 2.9.
TEST_F(EvalPanelTest, ThreeStarsLightInTurnWithTheirSounds) {
  EvalPanel& panel = Open(40, 30);
  world.Run(2.1);  // banner, count and caption; the first star is lit after 0.25 s more
  EXPECT_EQ(NbLit(panel), 0);
  world.Run(0.3);
  EXPECT_EQ(NbLit(panel), 1);
  world.Run(0.5);
  EXPECT_EQ(NbLit(panel), 3);
  EXPECT_EQ(CountSe(EvalPanel::kStarsSe), 1);
  EXPECT_EQ(CountSe(EvalPanel::kThreeStarsSe), 1);
}

TEST_F(EvalPanelTest, TapsWaitForTheSequenceAndClosingTakesTheHintAlong) {
  // Two stars at 136 days, the last day count that brings the capture hint.
  Open(136, 20);
  // This tap falls at the very start of the sequence. Had it been kept for later, the window would
  // be closing by the time the hint is looked for.
  world.TapBackdrop();
  world.Run(1);
  EXPECT_TRUE(world.IsOpen("EvalPanel")) << "input is blocked while it plays";
  world.Run(2.5);  // the sequence has ended (3 s)
  ASSERT_NE(TipsPanel::Instance, nullptr);
  EXPECT_EQ(TipsPanel::Instance->bodyText->text, EvalPanel::kCaptureTip);

  world.TapBackdrop();
  // The closing sound is looked for right after the tap, while its node still exists; the windows
  // themselves need longer to go.
  world.Run(0.1);
  EXPECT_GE(CountSe(EvalPanel::kCloseSe), 1);
  world.Run(1.5);
  EXPECT_FALSE(world.IsOpen("EvalPanel"));
  EXPECT_FALSE(world.IsOpen("TipsPanel"));
}

TEST_F(EvalPanelTest, PastTheBeginnerCampaignsNoHintComes) {
  // The play count is raised before the window opens, so it already holds when the hint is chosen.
  for (int i = 0; i < 5; ++i) world.Scene().Record().IncPlayCount();
  Open(40, 30);
  // Four seconds lie beyond the moment at which the hint is up in the test before, so its absence
  // isn't a matter of looking too early.
  world.Run(4);
  EXPECT_EQ(TipsPanel::Instance, nullptr);
}

}  // namespace
