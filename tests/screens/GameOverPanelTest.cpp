// The game-over screen on its own: its texts by reason and play count, the
// sequence in its order and timings over the framed region, and leaving, which
// clears the campaign and takes the hint along.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "campaign/map/MapPanel.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "guidance/SoundManager.h"
#include "guidance/TipsPanel.h"
#include "hub/GameScene.h"
#include "rules/campaign/MapRules.h"
#include "screens/ResultsChronicle.h"
#include "screens/gameover/GameOverPanel.h"
#include "screens/zukan/ZukanPanel.h"
#include "support/TestWorld.h"

namespace {

constexpr int kYoshida = 405;  // 東海

// Reason 1 alone gives the rice text; 0 stands in for values without a text of their own and gets
// the castle text. The rice hint goes by the parity of the play count: count 1 expects the odd
// text, count 4 the even one.
TEST(GameOverRules, TheReasonAndTheBeginnersHint) {
  EXPECT_EQ(GameOverPanel::ReasonText(1), "お米がつきました…");
  EXPECT_EQ(GameOverPanel::ReasonText(2), "城を落とせませんでした…");
  EXPECT_EQ(GameOverPanel::ReasonText(0), "城を落とせませんでした…") << "any reason but rice";
  EXPECT_EQ(GameOverPanel::TipFor(1, 1), GameOverPanel::kKomeTipOdd);
  EXPECT_EQ(GameOverPanel::TipFor(1, 4), GameOverPanel::kKomeTipEven);
  EXPECT_EQ(GameOverPanel::TipFor(2, 3), GameOverPanel::kCastleTip);
  EXPECT_EQ(GameOverPanel::InfoText("1560年5月", 137), "1560年5月\n経過日数 137日");
}

// GoogleTest builds a new fixture, and so a new world, for each test. The campaign must be started
// before its record is written and the map opened, so SetUp keeps that order and leaves the map at
// a scale the panel has to change.
class GameOverPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.StartCampaign(kYoshida);
    world.Scene().Record().SetDays(137);
    map = &world.OpenMap();
    map->GetNode().Rect().localScale = {8, 8};  // zoomed on a castle, as a war leaves it
    SoundManager::Instance()->PlayBgm(1);       // the siege's music, faded out first
  }
  // The path ends in a wildcard, so callers append just a node's name and needn't know how deep it
  // sits inside the panel.
  std::string Root() const { return "GameCanvas/GameOverPanel/**/"; }
  bool Shown(const std::string& name) { return world.IsVisible(Root() + name); }

  // No ad ever loads: leaving goes straight to the title (the scenarios watch the video).
  TestWorld world = TestWorld::Builder()
                        .WithPinnedClock()
                        .WithCanvases({"GameCanvas"})
                        .WithSetting("ad_fill_rate", "0")
                        .Build();
  MapPanel* map = nullptr;
};

TEST_F(GameOverPanelTest, TheDefeatPlaysOverTheFramedRegionInItsOrderAndTimings) {
  world.Scene().Record().SetGameOverReason(1);
  // Speed-up is switched on first so that the two checks after OnContinue prove it was reset; the
  // timings below are measured at a time scale of 1.
  world.Scene().SetSpeedUp(true);
  ASSERT_FALSE(map->OnContinue());
  ASSERT_NE(GameOverPanel::Instance, nullptr);
  EXPECT_FALSE(world.Scene().IsSpeedUp());
  EXPECT_EQ(eng::Time::TimeScale(), 1);

  // Holds the first moment each part was seen, in game seconds since the start. A part that never
  // appears has no entry, and operator[] then yields 0, so a missing image fails against the
  // expected 1.0.
  std::map<std::string, double> shownAt;
  bool tappableEarly = false;
  const double start = eng::Time::GameTime();
  // The frame that shows the buttons is still recorded before the loop ends. The limit of 10 game
  // seconds keeps a stuck sequence from hanging the test; the expected one takes about 4.
  while (!Shown("buttonGroup0") && eng::Time::GameTime() - start < 10) {
    world.Frames(1);
    for (const char* name : {"gununuImage", "reasonText", "infoText", "buttonGroup0"})
      if (!shownAt.count(name) && Shown(name)) shownAt[name] = eng::Time::GameTime() - start;
    if (!shownAt.count("tips") && TipsPanel::Instance) shownAt["tips"] = eng::Time::GameTime() - start;
    // Input may come back in the same frame as the buttons, since both are read after the frame
    // has run. Only input enabled while the buttons are still hidden counts as early.
    if (world.Scene().IsEnabledEventSystem() && !Shown("buttonGroup0")) tappableEarly = true;
  }
  // The steps add up: image at 1 s, reason at 2 s, hint and info at 3 s, buttons at 4 s. Checking
  // differences keeps a late step from failing the checks of those after it.
  EXPECT_NEAR(shownAt["gununuImage"], 1.0, 0.05) << "after the music's fade";
  EXPECT_NEAR(shownAt["reasonText"] - shownAt["gununuImage"], 1.0, 0.05);
  EXPECT_NEAR(shownAt["tips"] - shownAt["reasonText"], 1.0, 0.05);
  // Exact equality of doubles works here because both values come from the same subtraction in the
  // same frame; a hint opening one frame later would fail.
  EXPECT_EQ(shownAt["infoText"], shownAt["tips"]);
  EXPECT_NEAR(shownAt["buttonGroup0"] - shownAt["infoText"], 1.0, 0.05);
  EXPECT_FALSE(tappableEarly);

  EXPECT_EQ(world.Text(Root() + "reasonText"), "お米がつきました…");
  EXPECT_EQ(world.Text(Root() + "infoText"), "1560年5月\n経過日数 137日");
  EXPECT_EQ(world.Text("GameCanvas/TipsPanel/**/bodyText"), GameOverPanel::kKomeTipOdd)
      << "the first campaign";
  const float zoom = MapRules::GetAreaZoom(4);
  EXPECT_FLOAT_EQ(map->GetNode().Rect().localScale.x, zoom) << "the whole region is framed behind";
}

TEST_F(GameOverPanelTest, PastTheBeginnerCampaignsNoHint) {
  // The campaign already counts as the first, so four increments make 1 + 4 = 5.
  for (int i = 0; i < 4; ++i) world.Scene().Record().IncPlayCount();  // the fifth campaign
  world.Scene().Record().SetGameOverReason(2);
  map->OnContinue();
  world.Run(5);
  EXPECT_TRUE(Shown("exitButton"));
  EXPECT_EQ(world.Text(Root() + "reasonText"), "城を落とせませんでした…");
  EXPECT_EQ(TipsPanel::Instance, nullptr);
}

TEST_F(GameOverPanelTest, TheChronicleBesideItEndsWithTheDefeatAndGivesNoMenuBack) {
  for (int i = 0; i < 4; ++i) world.Scene().Record().IncPlayCount();  // no hint over the buttons
  world.Scene().Record().SetGameOverReason(1);
  map->OnContinue();
  world.Run(5);
  ExpectChronicleEndsWith(world, Root() + "historyButton", "<size=40>志なかばで散る。 </size>");
  ASSERT_TRUE(world.Driver().Tap(Root() + "myArmyButton"));
  world.Run(1.5);
  ASSERT_NE(ZukanPanel::Instance, nullptr);
  EXPECT_EQ(ZukanPanel::Instance->mode, ZukanPanel::kMode::MyArmy);
}

TEST_F(GameOverPanelTest, LeavingClearsTheCampaignTakesTheHintAndGoesToTheTitle) {
  world.Scene().Record().SetGameOverReason(2);
  // Kept from before the reset, because the play count has to survive the clearing that empties
  // the rest of the campaign.
  const int playCount = world.Scene().Record().GetPlayCount();
  map->OnContinue();
  world.Run(5);
  ASSERT_NE(TipsPanel::Instance, nullptr);
  const auto tapped = world.Driver().Tap(Root() + "exitButton");
  ASSERT_TRUE(tapped) << tapped.message;
  // Stops at the first frame without the buttons, so the hint can be caught while it is still
  // hiding. Running a fixed time instead could find it already gone.
  for (int i = 0; i < 60 && Shown("buttonGroup0"); ++i) world.Frames(1);  // the press reaction
  ASSERT_FALSE(Shown("buttonGroup0"));
  ASSERT_NE(TipsPanel::Instance, nullptr);
  EXPECT_EQ(TipsPanel::Instance->State(), WindowPanelBase::kState::Hiding)
      << "the hint goes with the buttons";
  // 0.4 s is still short of the half second, so the campaign must be intact; the next 0.5 s brings
  // the total to 0.9 s, past the reset.
  world.Run(0.4);
  EXPECT_FALSE(world.Scene().Record().IsNewGame()) << "the campaign ends half a second later";
  world.Run(0.5);
  EXPECT_FALSE(world.IsOpen("TipsPanel"));
  EXPECT_EQ(GameOverPanel::Instance, nullptr) << "back at the title";
  EXPECT_TRUE(world.Scene().Record().IsNewGame());
  EXPECT_EQ(world.Scene().Record().GetPlayCount(), playCount);
  EXPECT_TRUE(world.Scene().Record().GetClearedAreaList().empty());
  EXPECT_TRUE(world.Scene().IsEnabledEventSystem());
}

}  // namespace
