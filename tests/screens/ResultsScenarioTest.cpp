// The results screens in the whole game, from a first launch by taps: a region
// played to its unification at normal damage, with its record stored under the
// region's key and its place shown; a campaign lost on rice and one lost by an
// army spent, each left from the game-over screen to the title.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "engine/core/Random.h"
#include "hub/GameScene.h"
#include "progress/ProgressRecord.h"
#include "screens/clear/GameClearPanel.h"
#include "screens/gameover/GameOverPanel.h"
#include "support/TestPlayer.h"
#include "support/TestWorld.h"

namespace {

constexpr int kShikoku = 7;  // six castles: the smallest region
constexpr int kOko = 705;
constexpr int kTokai = 4;
constexpr int kOkazaki = 404;
// 近畿's 多聞山城 marches first on 石山本願寺, the strongest castle of the game.
constexpr int kKinki = 5;
constexpr int kTamonyama = 504;

class ResultsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Random::Shared().Seed(kSeed);
    player.AgreeTerms();
  }
  GameScene& Scene() { return world.Scene(); }
  std::map<int, int> ArmyCoins() {
    std::map<int, int> coins;
    for (int id : Scene().Record().GetBushoList()) coins[id] = Scene().Koban().GetKoban(id);
    return coins;
  }

  static constexpr uint64_t kSeed = 1;  // a campaign this army wins
  TestWorld world = TestWorld::Builder().WithPinnedClock().Launched().Build();
  TestPlayer player{world};
};

TEST_F(ResultsScenario, ShikokuPlayedToItsUnificationAtNormalDamage) {
  // A first army of two or three warlords rarely takes six castles: this player
  // has met the region's warlords before (they join at the start and bring rice)
  // and they carry the coins of earlier campaigns.
  Scene().Data().LoopBushoDataItem([this](const BushoDataItem& busho) {
    if (busho.ShiroId / 100 != kShikoku) return;
    Scene().Record().AddUnlockedBushoList(busho.Id);
    Scene().Koban().AddKoban(busho.Id, 500);  // every rank at its top level
  });
  player.StartCampaign(kShikoku, kOko);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(player.PlayCampaign(), TestPlayer::End::Clear)
      << "every castle of 四国 taken; lost for reason " << Scene().Record().GetGameOverReason();
  const std::string root = "GameCanvas/GameClearPanel/**/";
  ASSERT_TRUE(player.RunUntil([&] { return world.IsVisible(root + "nextButton"); }, 30));

  const int days = Scene().Record().GetDays();
  const int bonus = GameClearPanel::CalcBonusDays(Scene().Record().GetKomeCount());
  EXPECT_EQ(world.Text(root + "titleText"), "四国統一");
  EXPECT_EQ(world.Text(root + "elapsedDaysText"), "攻略日数 : " + std::to_string(days - bonus) + "日");
  EXPECT_EQ(world.Text(root + "rankingText"), "四国統一番付 : 1位") << "the region's first record";
  const std::string house = world.Text(root + "daimyoText");
  EXPECT_TRUE(Scene().GetElapsedDaysRankingList(kShikoku, 0).empty()) << "nothing stored before the exit";
  world.Screenshot("clear-shikoku");

  const std::map<int, int> before = ArmyCoins();
  player.LeaveClear();
  ASSERT_FALSE(HasFatalFailure());
  const auto records = Scene().GetElapsedDaysRankingList(kShikoku, 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].rfind(std::to_string(days - bonus) + "," + house + ",岡豊城,2024/05/15 09:30", 0), 0u)
      << records[0];
  EXPECT_TRUE(Scene().Record().GetStringList("PPKEY__ELAPSED_DAYS_RANKING_7_0") == records);
  for (const auto& [id, coins] : before)
    EXPECT_EQ(Scene().Koban().GetKoban(id), coins + 20) << "warlord " << id;
  EXPECT_EQ(Scene().Record().GetClearedAreaList(), std::vector<int>{kShikoku});
  EXPECT_TRUE(Scene().Record().IsNewGame()) << "the campaign has ended";
  EXPECT_EQ(Scene().Record().GetPlayCount(), 1);
}

TEST_F(ResultsScenario, ACampaignLostOnRiceEndsOnTheGameOverScreenAndTheTitle) {
  player.StartCampaign(kTokai, kOkazaki);
  ASSERT_FALSE(HasFatalFailure());
  Scene().Record().SetKomeCount(1);  // one dispatch left
  ASSERT_EQ(player.PlayCampaign(), TestPlayer::End::GameOver);
  const std::string root = "GameCanvas/GameOverPanel/**/";
  ASSERT_TRUE(player.RunUntil([&] { return world.IsVisible(root + "exitButton"); }, 30));
  EXPECT_EQ(world.Text(root + "reasonText"), "お米がつきました…");
  EXPECT_EQ(world.Text(root + "infoText"),
            Scene().GetDateText() + "\n経過日数 " + std::to_string(Scene().Record().GetDays()) + "日");
  EXPECT_EQ(world.Text("GameCanvas/TipsPanel/**/bodyText"), GameOverPanel::kKomeTipOdd) << "play count 1";
  world.Screenshot("game-over-rice");

  player.LeaveGameOver();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(Scene().Record().IsNewGame());
  EXPECT_TRUE(Scene().Record().GetClearedAreaList().empty());
  EXPECT_TRUE(Scene().GetElapsedDaysRankingList(kTokai, 0).empty());
  EXPECT_FALSE(world.IsOpen("TipsPanel"));
}

TEST_F(ResultsScenario, ACampaignLostByAnArmySpentEndsOnTheGameOverScreenAndTheTitle) {
  player.StartCampaign(kKinki, kTamonyama);
  ASSERT_FALSE(HasFatalFailure());
  // Tired from a battle before, the one blue warlord throws one die: never 石山本願寺's
  // strength, and the red warlords' dice only take its morale.
  Scene().Record().SetTiredBushoList({5042});
  ASSERT_EQ(player.PlayCampaign(), TestPlayer::End::GameOver);
  const std::string root = "GameCanvas/GameOverPanel/**/";
  ASSERT_TRUE(player.RunUntil([&] { return world.IsVisible(root + "exitButton"); }, 30));
  EXPECT_EQ(Scene().Record().GetGameOverReason(), 2);
  EXPECT_EQ(world.Text(root + "reasonText"), "城を落とせませんでした…");
  EXPECT_EQ(world.Text("GameCanvas/TipsPanel/**/bodyText"), GameOverPanel::kCastleTip);
  EXPECT_TRUE(world.IsVisible(root + "gununuImage"));

  player.LeaveGameOver();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(Scene().Record().IsNewGame());
  EXPECT_EQ(Scene().Record().GetPlayCount(), 1);
}

}  // namespace
