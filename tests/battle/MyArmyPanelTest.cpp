// The army panel over a siege: the rice counter's warning, the day display's
// colours and the technique dice taken from the front of the strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/MyArmyPanel.h"
#include "data/GameConstants.h"
#include "engine/core/Completion.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "hub/GameScene.h"
#include "progress/ProgressRecord.h"
#include "support/TestWorld.h"

namespace {

constexpr int kOkazaki = 404;

// What a routine awaiting the completion gets.
int ValueOf(const eng::Completion<int>& done) { return done.operator co_await().await_resume(); }

// The clock is pinned, so panel time moves only through `world.Run`, and each check can name the
// exact moment it looks at. `panel` is a plain pointer that the fixture never deletes.
class MyArmyPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.StartCampaign(kOkazaki);
    // Rice starts above the warning limit before the panel exists, so a test sees the calm state
    // first and causes the step into red itself.
    world.Scene().Record().SetKomeCount(6);
    panel = MyArmyPanel::CreateInstance(&world.Canvas());
    world.Run(0.2);
  }
  std::string Text(const char* name) { return world.Text(std::string("GameCanvas/MyArmyPanel/**/") + name); }
  void SetKome(int kome) {
    // The record comes first: UpdateKomeText takes no count and shows what the record holds.
    world.Scene().Record().SetKomeCount(kome);
    panel->UpdateKomeText();
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
  MyArmyPanel* panel = nullptr;
};

TEST_F(MyArmyPanelTest, ShowsTheArmyItsRiceAndNoDaysYet) {
  EXPECT_EQ(Text("armyNameText"), "松平軍");
  EXPECT_EQ(Text("komeNumText"), "6");
  EXPECT_EQ(Text("elapsedDaysText"), "<color=#0000C8>0</color>日");
  EXPECT_EQ(panel->Queue().GetDiceNumList().size(), panel->diceImages.size());
  for (size_t i = 0; i < panel->diceImages.size(); ++i)
    EXPECT_EQ(panel->diceImages[i]->sprite,
              "battle/waza_dice_" + std::to_string(panel->Queue().GetDiceNumList()[i]));
}

TEST_F(MyArmyPanelTest, TheRiceTurnsRedAndShakesOnlyOnTheStepPastFour) {
  SetKome(5);
  EXPECT_FALSE(panel->IsKomeShaking());
  SetKome(4);
  EXPECT_EQ(Text("komeNumText"), "4");
  EXPECT_EQ(panel->komeNumText->color, GameConstants::RedTextColor);
  EXPECT_TRUE(panel->IsKomeShaking());
  // Seven seconds is meant to outlast any shake of limited length.
  world.Run(7);
  EXPECT_TRUE(panel->IsKomeShaking()) << "endlessly";
  SetKome(2);  // already red: the shaking goes on as it was
  EXPECT_TRUE(panel->IsKomeShaking());
  EXPECT_EQ(Text("komeNumText"), "2");
}

// Up to 120 days the number is blue, from 121 to 240 it has no colour tag, and from 241 it is red.
// The cases sit on both sides of each limit.
TEST_F(MyArmyPanelTest, TheDaysCountToTheirColour) {
  const struct {
    int days;
    const char* shown;
  } cases[] = {{120, "<color=#0000C8>120</color>日"},
               {121, "121日"},
               {240, "240日"},
               {241, "<color=#C80000>241</color>日"}};
  for (const auto& c : cases) {
    panel->UpdateElapsedDaysText(c.days, false);
    // The count takes one second: at 0.5 s the final text must not be there yet, at 1.1 s it must.
    // Each case counts on from the one before, so even the single day from 120 to 121 has to wait.
    world.Run(0.5);
    EXPECT_NE(Text("elapsedDaysText"), c.shown) << "counting over a second";
    world.Run(0.6);
    EXPECT_EQ(Text("elapsedDaysText"), c.shown);
  }
  // All four updates above passed false, so none of them may have shown the balloon.
  EXPECT_FALSE(panel->daysBonusBaloon->GetNode().ActiveSelf());
  panel->UpdateElapsedDaysText(200, true);
  EXPECT_TRUE(panel->daysBonusBaloon->GetNode().ActiveSelf()) << "an overkill pops the balloon";
  world.Run(1.0 / 60);
  world.Screenshot("days-bonus");  // its words inside the starburst
  world.Run(1.7);
  EXPECT_FALSE(panel->daysBonusBaloon->GetNode().ActiveSelf());
}

TEST_F(MyArmyPanelTest, DiceLeaveFromTheFrontAndFreshOnesJoinAtTheBack) {
  // A copy, because the queue changes with every die taken and the checks below need its first
  // state.
  const std::vector<int> before = panel->Queue().GetDiceNumList();
  std::vector<int> taken;
  // Each take is run to its end before the next begins. It is still pending at 0.3 s and done by
  // 0.6 s.
  for (int i = 0; i < 3; ++i) {
    eng::Completion<int> take = panel->TakeOutDice();
    world.Run(0.3);
    EXPECT_FALSE(take.IsDone()) << "the strip is still sliding back";
    world.Run(0.3);
    ASSERT_TRUE(take.IsDone());
    taken.push_back(ValueOf(take));
  }
  EXPECT_EQ(taken, std::vector<int>(before.begin(), before.begin() + 3));
  const auto& after = panel->Queue().GetDiceNumList();
  ASSERT_EQ(after.size(), before.size());
  // Three dice left and three joined, so the old dice from the fourth on now lead the queue in
  // their old order. The three new ones are random and only their number is checked.
  EXPECT_EQ(std::vector<int>(after.begin(), after.end() - 3),
            std::vector<int>(before.begin() + 3, before.end()));
  EXPECT_EQ(panel->diceImages.front()->sprite, "battle/waza_dice_" + std::to_string(after.front()));
  // The front die must be back at full width once the slide has ended.
  EXPECT_EQ(panel->diceImages.front()->GetNode().Rect().localScale.x, 1);
}

TEST_F(MyArmyPanelTest, HideMakesItLeave) {
  panel->Hide();
  world.Run(0.3);
  // The check goes through Instance, as `panel` may no longer be used once the panel has left.
  EXPECT_EQ(MyArmyPanel::Instance, nullptr);
}

}  // namespace
