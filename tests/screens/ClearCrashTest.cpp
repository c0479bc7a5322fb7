// A clear killed at any moment of its exit, between the record and the coins
// included, must leave all of the clear or none of it: the record and the prize
// stored once, or the campaign still under way with every castle owned, so that
// the clear screen plays again and stores them then, once. The kill loop
// (support/KillLoop.h) kills a child that taps the exit; the parent restarts the
// game on what it left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "hub/GameScene.h"
#include "lib/SaveData.h"
#include "screens/clear/GameClearPanel.h"
#include "support/KillLoop.h"
#include "support/TestPlayer.h"
#include "support/TestWorld.h"

namespace {

constexpr int kShikoku = 7;
constexpr int kOko = 705;
constexpr int kKills = 40;
constexpr int kPrize = 10;  // behind the earlier record: the second place
const std::string kEarlierRecord = "150,織田家,清洲城,2024/01/01 10:00";

class ClearCrash : public ::testing::Test {
 protected:
  // A campaign at 岡豊城 with every castle of 四国 owned, one earlier record of
  // the region and the coins of the army as they stand, all saved.
  void SetUp() override {
    GameScene& scene = world.Scene();
    scene.Record().AgreeKiyaku();
    for (int id = 100; id <= 1200; id += 100) scene.Record().AddTutorialHistoryList(id);
    world.StartCampaign(kOko);
    scene.Data().LoopShiroDataItem([&scene](const ShiroDataItem& shiro) {
      if (shiro.AreaId == kShikoku && shiro.Id != kOko) scene.Record().AddOwnedShiro(shiro.Id);
    });
    scene.Record().SetDays(200);
    scene.Record().SetStringList(GameScene::GetElapsedDaysRankingKey(kShikoku, 0), {kEarlierRecord});
    scene.OnAddedLoginBonus();
    for (int id : scene.Record().GetBushoList()) coins[id] = scene.Koban().GetKoban(id);
    snapshot = TestWorld::ReadFile(world.SaveFile());
  }

  // The saved campaign reopened and played by taps up to the clear's exit button.
  void ToTheExitButton() {
    TestWorld::WriteFile(world.SaveFile(), snapshot);
    world.Restart();
    player.ContinueCampaign();
    ASSERT_NE(GameClearPanel::Instance, nullptr) << "a won campaign resumes on its clear screen";
    player.PlayClearToItsExit();
  }

  // Empty when the save holds the whole clear, stored once.
  std::string ClearStored() {
    GameScene& scene = world.Scene();
    const auto records = scene.GetElapsedDaysRankingList(kShikoku, 0);
    if (records.size() != 2 || records[0] != kEarlierRecord ||
        records[1].find(",長宗我部家,岡豊城,2024/05/15 09:30") == std::string::npos)
      return "records: " + testing::PrintToString(records);
    for (const auto& [id, before] : coins)
      if (scene.Koban().GetKoban(id) != before + kPrize)
        return "warlord " + std::to_string(id) + " was not paid once";
    if (scene.Record().GetClearedAreaList() != std::vector<int>{kShikoku}) return "the region is not cleared";
    if (!scene.Record().IsNewGame()) return "the campaign goes on";
    return {};
  }

  // Empty when the save holds none of the clear.
  std::string NothingStored() {
    GameScene& scene = world.Scene();
    if (scene.GetElapsedDaysRankingList(kShikoku, 0) != std::vector<std::string>{kEarlierRecord})
      return "a record without the rest";
    for (const auto& [id, before] : coins)
      if (scene.Koban().GetKoban(id) != before)
        return "warlord " + std::to_string(id) + " paid without the record";
    if (!scene.Record().GetClearedAreaList().empty()) return "the region is cleared without the record";
    if (scene.Record().IsNewGame()) return "the campaign ended without the record";
    return {};
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().WithLogCapture().Launched().Build();
  TestPlayer player{world};
  std::map<int, int> coins;
  std::string snapshot;
  const KillLoop::Work exit = [this](const std::function<void()>& ready) {
    ready();
    (void)world.Driver().Tap(TestPlayer::kClearExit);
    player.WatchInterstitial();
  };
  // The exit tapped, then the child held in the exit's short wait, before its save:
  // killed there, it has stored nothing however late the kill comes on a loaded
  // machine (a child let run on after `ready` may reach the save first).
  const KillLoop::Work exitHeldBeforeItsSave = [this](const std::function<void()>& ready) {
    (void)world.Driver().Tap(TestPlayer::kClearExit);
    if (world.Scene().Record().IsNewGame()) return;  // stored already: never ready, and the parent hears so
    ready();
    for (;;) pause();
  };
};

TEST_F(ClearCrash, AKilledExitLeavesAllOfTheClearOrNoneAndTheClearPlaysAgain) {
  ToTheExitButton();
  ASSERT_FALSE(HasFatalFailure());
  const std::chrono::microseconds took = KillLoop::RunToEnd(exit);
  world.Restart();
  ASSERT_EQ(ClearStored(), "") << "an exit left alone stores the clear";

  std::mt19937 rng(12);
  std::uniform_int_distribution<long> delay(0, took.count() * 6 / 5);
  int nothing = 0, all = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    ToTheExitButton();
    ASSERT_FALSE(HasFatalFailure());
    const KillLoop::Outcome outcome = KillLoop::RunAndKill(exit, std::chrono::microseconds(delay(rng)));
    ASSERT_EQ(outcome.problem, "");
    world.Restart();
    ASSERT_FALSE(SaveData::IsLoadError()) << "the save opens whole";
    if (!world.Scene().Record().IsNewGame()) {
      ASSERT_EQ(NothingStored(), "");
      ++nothing;
      continue;
    }
    ASSERT_EQ(ClearStored(), "");
    ++all;
  }
  RecordProperty("nothing", nothing);
  RecordProperty("all", all);
  EXPECT_GT(nothing, 0) << "some kills came before the save";
  EXPECT_GT(all, 0) << "some kills came after it";

  // A clear killed before its save plays again when the game comes back, and
  // stores the clear then, once.
  ToTheExitButton();
  ASSERT_FALSE(HasFatalFailure());
  const KillLoop::Outcome held = KillLoop::RunAndKill(exitHeldBeforeItsSave, {});
  ASSERT_EQ(held.problem, "");
  ASSERT_TRUE(held.killed);
  world.Restart();
  ASSERT_EQ(NothingStored(), "");
  player.ContinueCampaign();
  ASSERT_NE(GameClearPanel::Instance, nullptr);
  player.LeaveClear();
  EXPECT_EQ(ClearStored(), "");
}

}  // namespace
