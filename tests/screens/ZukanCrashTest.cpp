// The encyclopedia's complete reward killed at any moment, the save included, must
// leave all of it or none of it: the flag and 100 coins for each of the castle's
// warlords, or neither, so that the next visit pays it then, once. The kill loop
// (support/KillLoop.h) kills a child that opens the castle's page; the parent
// restarts the game on what it left.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <string>

#include "hub/GameScene.h"
#include "lib/SaveData.h"
#include "screens/zukan/ZukanPanel.h"
#include "support/KillLoop.h"
#include "support/TestWorld.h"

namespace {

constexpr int kHiyama = 103;  // 檜山城: three warlords
constexpr int kWarlords[] = {1031, 1032, 1033};
constexpr int kKills = 30;

class ZukanCrash : public ::testing::Test {
 protected:
  // 檜山城's warlords all met, some coins of their own, its reward not taken; saved.
  void SetUp() override {
    GameScene& scene = world.Scene();
    scene.Record().AddTutorialHistoryList(ZukanPanel::kTutorialId);
    for (int id : kWarlords) {
      scene.Record().AddUnlockedBushoList(id);
      scene.Koban().AddKoban(id, id % 7);
      coins[id] = scene.Koban().GetKoban(id);
    }
    snapshot = TestWorld::ReadFile(world.SaveFile());
  }
  void FromTheSnapshot() {
    TestWorld::WriteFile(world.SaveFile(), snapshot);
    world.Restart();
  }
  // Empty when the save holds the reward paid once, or (`paid` false) not at all.
  std::string Reward(bool paid) {
    GameScene& scene = world.Scene();
    if (scene.Record().IsCompRewardObtained(kHiyama) != paid)
      return paid ? "the reward is not recorded" : "recorded";
    for (const auto& [id, before] : coins)
      if (scene.Koban().GetKoban(id) != before + (paid ? 100 : 0))
        return "warlord " + std::to_string(id) + " has " + std::to_string(scene.Koban().GetKoban(id)) +
               " coins";
    return {};
  }

  TestWorld world =
      TestWorld::Builder().WithPinnedClock().WithLogCapture().WithCanvases({"GameCanvas"}).Build();
  std::map<int, int> coins;
  std::string snapshot;
  const KillLoop::Work visit = [this](const std::function<void()>& ready) {
    ready();
    ZukanPanel::OpenOnShiro(world.Canvas(), kHiyama);
    world.Run(1.5);  // the window settles (1 s) and pays
  };
};

TEST_F(ZukanCrash, AKilledVisitLeavesAllOfTheRewardOrNoneAndTheNextVisitPaysItOnce) {
  const std::chrono::microseconds took = KillLoop::RunToEnd(visit);
  world.Restart();
  ASSERT_EQ(Reward(true), "") << "a visit left alone pays the reward";

  std::mt19937 rng(9);
  std::uniform_int_distribution<long> delay(0, took.count() * 6 / 5);
  int none = 0, all = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    FromTheSnapshot();
    const KillLoop::Outcome outcome = KillLoop::RunAndKill(visit, std::chrono::microseconds(delay(rng)));
    ASSERT_EQ(outcome.problem, "");
    world.Restart();
    ASSERT_FALSE(SaveData::IsLoadError()) << "the save opens whole";
    const bool paid = world.Scene().Record().IsCompRewardObtained(kHiyama);
    ASSERT_EQ(Reward(paid), "");
    ++(paid ? all : none);
    // The next visit pays what is still due, and only that.
    ZukanPanel::OpenOnShiro(world.Canvas(), kHiyama);
    world.Run(1.5);
    ASSERT_EQ(Reward(true), "");
  }
  RecordProperty("none", none);
  RecordProperty("all", all);
  EXPECT_GT(none, 0) << "some kills came before the save";
  EXPECT_GT(all, 0) << "some kills came after it";
}

}  // namespace
