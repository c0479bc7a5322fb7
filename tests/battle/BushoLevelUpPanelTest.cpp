// The level-up window as the player meets it after a turn: each warlord in turn,
// the stars one level higher once the window has settled, the line on what the
// new level brings, a tap to move on, and the window gone after the last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BushoLevelUpPanel.h"
#include "battle/RankStars.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "hub/GameScene.h"
#include "support/TestWorld.h"

namespace {

constexpr int kTakenaka = 4014;  // 竹中 半兵衛, rank 4
constexpr int kNobunaga = 4021;  // 織田 信長

TEST(BushoLevelUpPanelMessages, EachLevelReachedSaysWhatItBrings) {
  const struct {
    int level;
    const char* message;
  } cases[] = {
      {1, "技が強化されました。"},
      {2, "技がさらに強化されました。"},
      {3, "サイコロダメージに+1ボーナスがつくようになりました。"},
      {4, "サイコロによる経過日数の増加が緩和されるようになりました。"},
      {5, "日数減ボーナスが強化されました。"},
      {0, "Error 100"},
      {6, "Error 100"},
  };
  for (const auto& c : cases) EXPECT_EQ(BushoLevelUpPanel::LevelUpMessage(c.level), c.message) << c.level;
}

class BushoLevelUpPanelTest : public ::testing::Test {
 protected:
  // 'o' an orange filled star, 'w' a white filled one, '-' an empty one.
  static std::string Stars() {
    const RankStars& stars = *BushoLevelUpPanel::Instance->bushoRankStars;
    std::string row;
    for (const eng::Image* star : stars.Stars()) {
      if (star->sprite != stars.starSprites[RankStars::Filled])
        row += '-';
      else
        row += star->color == RankStars::kLevelColor ? 'o' : 'w';
    }
    return row;
  }
  std::string Text(const char* name) {
    return world.Text(std::string("GameCanvas/BushoLevelUpPanel/**/") + name);
  }
  bool Shown(const char* name) {
    return world.IsVisible(std::string("GameCanvas/BushoLevelUpPanel/**/") + name);
  }
  void Tap() { world.Driver().TapAt({375, 600}); }
  // An unlocked warlord with `koban` coins (only unlocked warlords have levels).
  void Grow(int bushoId, int koban) {
    world.Scene().Record().AddUnlockedBushoList(bushoId);
    world.Scene().Koban().AddKoban(bushoId, koban);
  }
  int RankOf(int bushoId) { return world.Scene().Data().GetBushoDataItem(bushoId)->Rank; }

  TestWorld world = TestWorld::Builder().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
  int finished = 0;
};

TEST_F(BushoLevelUpPanelTest, TwoWarlordsOneAfterTheOtherEachOneLevelHigher) {
  eng::LogCapture log;
  world.PaintBackground();
  Grow(kTakenaka, 100);  // level 2 of rank 4, as stored before the turn's coins
  Grow(kNobunaga, 0);
  BushoLevelUpPanel::CreateInstance(&world.Canvas())->Show({kTakenaka, kNobunaga}, [this] { ++finished; });

  world.Run(0.4);  // the window slides in at the level before
  EXPECT_EQ(Text("bushoNameText"), "竹中 半兵衛");
  EXPECT_EQ(Stars(), "ooww");
  EXPECT_FALSE(Shown("msgText"));
  Tap();  // too early: nothing moves on

  world.Run(0.6);  // 1.0 s: the new level
  EXPECT_EQ(Stars(), "ooow");
  EXPECT_TRUE(Shown("msgText"));
  EXPECT_EQ(Text("msgText"), "サイコロダメージに+1ボーナスがつくようになりました。");
  world.Run(3);
  EXPECT_EQ(Text("bushoNameText"), "竹中 半兵衛") << "the window waits for a tap";
  world.Screenshot("BushoLevelUpPanel-steps");

  Tap();
  world.Run(0.4);
  EXPECT_EQ(Text("bushoNameText"), "織田 信長");
  EXPECT_EQ(Stars(), std::string(RankOf(kNobunaga), 'w'));
  EXPECT_FALSE(Shown("msgText"));
  world.Run(1.2);
  EXPECT_EQ(Stars(), "o" + std::string(RankOf(kNobunaga) - 1, 'w'));
  EXPECT_EQ(Text("msgText"), "技が強化されました。");
  EXPECT_EQ(finished, 0);

  Tap();
  world.Run(1);
  EXPECT_FALSE(world.IsOpen("BushoLevelUpPanel"));
  EXPECT_EQ(finished, 1);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
}

// The encyclopedia stores the coins first: the stored level is already the new one.
TEST_F(BushoLevelUpPanelTest, CoinsAlreadyStoredShowTheSameStepUp) {
  Grow(kTakenaka, 200);  // level 3 stored
  BushoLevelUpPanel* panel = BushoLevelUpPanel::CreateInstance(&world.Canvas());
  panel->isKobanStored = true;
  panel->Show({kTakenaka});
  world.Run(0.4);
  EXPECT_EQ(Stars(), "ooww");
  world.Run(0.8);
  EXPECT_EQ(Stars(), "ooow");
  EXPECT_EQ(Text("msgText"), "サイコロダメージに+1ボーナスがつくようになりました。");
}

TEST_F(BushoLevelUpPanelTest, AnUnknownWarlordIsSkippedAndAnEmptyListCloses) {
  BushoLevelUpPanel::CreateInstance(&world.Canvas())->Show({999999}, [this] { ++finished; });
  world.Run(1);
  EXPECT_FALSE(world.IsOpen("BushoLevelUpPanel"));
  EXPECT_EQ(finished, 1);
}

}  // namespace
