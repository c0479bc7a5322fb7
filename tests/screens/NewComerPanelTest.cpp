// The newcomer window as the player meets it: each join in turn, the step-by-step
// reveal of new warlords with the padlock and the unlocked count rising, a tap or
// 5 s to move on, and the window closing itself when the queue is empty.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Text.h"
#include "guidance/TipsPanel.h"
#include "hub/GameScene.h"
#include "screens/newcomer/NewComerPanel.h"
#include "support/TestWorld.h"

namespace {

constexpr int kTakenaka = 4014;  // 竹中 半兵衛 of 稲葉山城 (6 warlords), rank 4
constexpr int kNobunaga = 4021;  // 織田 信長 of 清洲城

class NewComerPanelTest : public ::testing::Test {
 protected:
  void Queue(int bushoId, JoinBushoInfo::kReason reason, bool isUnlock, int nbUnlocked) {
    world.Scene().newComerList.push_back({bushoId, reason, isUnlock, nbUnlocked});
  }
  void Play() {
    world.Scene().PlayNewComer([this] { ++finished; });
  }
  std::string Text(const char* name) {
    return world.Text(std::string("GameCanvas/NewComerPanel/**/") + name);
  }
  bool Shown(const char* name) { return world.IsVisible(std::string("GameCanvas/NewComerPanel/**/") + name); }
  void Tap() { ASSERT_TRUE(world.Driver().Tap("GameCanvas/NewComerPanel")); }

  TestWorld world = TestWorld::Builder().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
  int finished = 0;
};

TEST_F(NewComerPanelTest, ANewWarlordIsRevealedStepByStepAndTheNextFollowsATap) {
  Queue(kTakenaka, JoinBushoInfo::Daimyo, true, 0);
  Queue(kNobunaga, JoinBushoInfo::Sikan, false, 2);
  Play();

  world.Run(1.0);  // the window is in; the stars are filling
  EXPECT_EQ(Text("captionText"), "大名");
  EXPECT_TRUE(Shown("lockedImage"));
  EXPECT_FALSE(Shown("bushoIcon"));
  EXPECT_EQ(Text("nameText"), "");
  EXPECT_FALSE(Shown("abilityGroup"));
  EXPECT_EQ(Text("unlockedText"), "0/6");
  Tap();  // absorbed: the reveal goes on

  world.Run(1.6);  // 2.6 s: the name and the technique are there, the padlock about to open
  EXPECT_EQ(Text("nameText"), "竹中 半兵衛");
  EXPECT_TRUE(Shown("bushoIcon"));
  EXPECT_TRUE(Shown("abilityGroup"));
  EXPECT_EQ(Text("unlockedText"), "0/6");

  world.Run(0.7);  // 3.3 s
  EXPECT_EQ(Text("unlockedText"), "1/6") << "the castle's unlocked count rises by one";
  EXPECT_TRUE(Shown("unlockText"));
  EXPECT_FALSE(Shown("lockedImage"));

  world.Run(1.5);  // 4.8 s: waiting for a tap
  EXPECT_EQ(Text("nameText"), "竹中 半兵衛");
  EXPECT_EQ(world.Scene().newComerList.size(), 2u) << "a join leaves the queue once it has been shown";
  Tap();
  world.Run(0.6);
  EXPECT_EQ(world.Scene().newComerList.size(), 1u);
  EXPECT_EQ(Text("captionText"), "仕官");
  EXPECT_FALSE(Shown("lockedImage")) << "not a new unlock: no padlock";

  world.Run(8.5);  // the reveal, then 5 s without a tap
  EXPECT_EQ(Text("unlockedText"), "2/7") << "no rise without an unlock";
  world.Run(1.5);
  EXPECT_FALSE(world.IsOpen("NewComerPanel"));
  EXPECT_TRUE(world.Scene().newComerList.empty());
  EXPECT_EQ(finished, 1);
}

TEST_F(NewComerPanelTest, ALordWhoWasUnlockedBeforeIsShownWhole) {
  for (int i = 0; i < 5; ++i) world.Scene().Record().IncPlayCount();  // past the beginner tips
  Queue(kTakenaka, JoinBushoInfo::Daimyo, false, 3);
  Play();
  world.Run(0.8);
  EXPECT_EQ(Text("nameText"), "竹中 半兵衛");
  EXPECT_TRUE(Shown("bushoIcon"));
  EXPECT_TRUE(Shown("rankStars"));
  EXPECT_EQ(Text("unlockedText"), "3/6");
  ASSERT_NE(TipsPanel::Instance, nullptr) << "the lord hint comes whenever no other hint is shown";
  EXPECT_EQ(TipsPanel::Instance->bodyText->text, NewComerPanel::kDaimyoTip);
}

TEST_F(NewComerPanelTest, BeginnersGetTheRankHintWhichGoesWithTheWindow) {
  world.Scene().Record().AddBushoList(kTakenaka);  // an army of one: odd
  Queue(kNobunaga, JoinBushoInfo::Kasin, false, 1);
  Play();
  world.Run(0.8);
  ASSERT_NE(TipsPanel::Instance, nullptr);
  EXPECT_EQ(TipsPanel::Instance->bodyText->text, NewComerPanel::kRankTipOdd);
  world.Run(0.5);  // shown whole: half a second, then it waits for a tap
  Tap();
  world.Run(2);
  EXPECT_FALSE(world.IsOpen("NewComerPanel"));
  EXPECT_FALSE(world.IsOpen("TipsPanel"));
  EXPECT_EQ(finished, 1);
}

TEST_F(NewComerPanelTest, AnEmptyQueueFadesInAndClosesStraightAway) {
  Play();
  world.Run(0.2);
  EXPECT_TRUE(world.IsOpen("NewComerPanel"));
  world.Run(1.2);
  EXPECT_FALSE(world.IsOpen("NewComerPanel"));
  EXPECT_EQ(finished, 1);
}

}  // namespace
