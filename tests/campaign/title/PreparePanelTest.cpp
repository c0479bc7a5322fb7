// The preparation window: the bonuses and the rice count up, it cannot be closed
// before the count has finished, and rice tickets add rice until none is left.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "campaign/title/PreparePanel.h"
#include "engine/scene/Node.h"
#include "engine/testing/Script.h"
#include "engine/testing/ScriptRunner.h"
#include "hub/GameScene.h"
#include "support/TestWorld.h"

namespace {

// Opens the preparation window alone on a bare canvas and follows its count by game time. The
// fixture starts a campaign, hands out tickets, then shows the window, whose count begins only
// once it has appeared. The play bonus comes up first, then the warlord bonus, then the rice
// total, and only after that the ticket offer. Later checks depend on the time already run.
constexpr int kInabayama = 401;

class PreparePanelTest : public ::testing::Test {
 protected:
  void Open(int ricetickets) {
    world.Scene().OnSelectStartShiro(kInabayama);  // 7 rice
    world.Scene().newComerList.clear();
    world.Scene().Record().AddItem(100, ricetickets);
    PreparePanel* panel = PreparePanel::CreateInstance(&world.Canvas());
    const int total = world.Scene().Record().GetKomeCount();
    panel->Show([panel, total] { panel->StartCountUp(total, 6, 1); });
  }
  std::string Text(const char* name) { return world.Text(std::string("GameCanvas/PreparePanel/**/") + name); }
  bool Shown(const char* name) { return world.IsVisible(std::string("GameCanvas/PreparePanel/**/") + name); }
  void UseTicket() {
    ASSERT_TRUE(world.Driver().Tap("GameCanvas/PreparePanel/**/useTicketButton"));
    world.Run(0.8);
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
};

TEST_F(PreparePanelTest, TheRiceCountsUpFromItsBonusesAndTicketsAddToIt) {
  Open(2);
  world.Run(1.3);  // shown; the play bonus is up
  EXPECT_TRUE(Shown("playCountBonusText"));
  EXPECT_EQ(Text("playCountBonusText"), "6");
  EXPECT_FALSE(Shown("bushoUnlockBonusText"));
  EXPECT_EQ(Text("komeText"), "0");
  EXPECT_FALSE(Shown("komeGroup"));
  ASSERT_TRUE(world.IsOpen("TipsPanel")) << "a beginner is told what rice is for";

  world.TapBackdrop();  // counting: the window stays
  world.Run(1.2);
  EXPECT_TRUE(world.IsOpen("PreparePanel"));
  EXPECT_EQ(Text("bushoUnlockBonusText"), "1");
  world.Run(1.5);
  EXPECT_EQ(Text("komeText"), "7");
  EXPECT_TRUE(Shown("komeGroup")) << "tickets held: they are offered";
  EXPECT_EQ(Text("ticketNumText"), "残り2枚");

  UseTicket();
  EXPECT_EQ(world.Scene().Record().GetKomeCount(), 10) << "a rice ticket adds its 3 rice";
  EXPECT_EQ(Text("komeText"), "10");
  EXPECT_EQ(Text("ticketNumText"), "残り1枚");
  EXPECT_TRUE(Shown("komeGroup"));

  UseTicket();
  EXPECT_EQ(world.Scene().Record().GetKomeCount(), 13);
  EXPECT_EQ(world.Scene().Record().GetNbItems(100), 0);
  EXPECT_EQ(Text("komeText"), "13");
  EXPECT_FALSE(Shown("komeGroup")) << "the last ticket used, the offer goes";

  world.TapBackdrop();
  world.Run(1);
  EXPECT_FALSE(world.IsOpen("PreparePanel"));
  EXPECT_FALSE(world.IsOpen("TipsPanel")) << "the tip goes with the window";
}

TEST_F(PreparePanelTest, PlayersPastTheBeginnerPlaysGetNoTip) {
  // Four plays are added here and starting the campaign in Open adds the fifth.
  for (int i = 0; i < 4; ++i) world.Scene().Record().IncPlayCount();
  Open(0);  // the fifth play
  world.Run(5);
  EXPECT_FALSE(world.IsOpen("TipsPanel"));
  EXPECT_EQ(Text("playCountBonusText"), "6");
  EXPECT_FALSE(Shown("komeGroup")) << "no ticket held: nothing offered";
  world.TapBackdrop();
  world.Run(1);
  EXPECT_FALSE(world.IsOpen("PreparePanel"));
}

// A script has no node to aim at for the backdrop: it taps the canvas point, which
// closes the window as a player's tap there does, while a tap on the window keeps it.
TEST_F(PreparePanelTest, AScriptClosesTheWindowWithATapAtItsBackdrop) {
  Open(0);
  world.Run(5);
  const eng::Vec2 window =
      world.Driver().Find("GameCanvas/PreparePanel/windowBg")->Rect().WorldRect().Center();
  std::ostringstream out, err;
  eng::ScriptRunner runner(world.Driver(), out, err);
  const std::string onWindow = "tap-at " + std::to_string(window.x) + " " + std::to_string(window.y) + "\n";
  const std::string script = onWindow +
                             "wait 1\n"
                             "expect-exists GameCanvas/PreparePanel\n"
                             "tap-at 375 40\n"  // the dimmed backdrop below it
                             "waitgone GameCanvas/PreparePanel 2\n";
  EXPECT_EQ(runner.Run(eng::Script::Parse(script), "backdrop"), eng::ScriptRunner::kPassed) << err.str();
}

}  // namespace
