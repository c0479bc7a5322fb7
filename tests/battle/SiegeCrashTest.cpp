// A siege killed at any moment, from the war's start to the map after its end,
// leaves a save that opens whole: the battle's rice and days are still those it
// started with and the castle is not taken, or the whole end of the battle is
// stored. A battle killed after it began comes back as a repeat of the same
// battle: the same leader and the same first throws, the castle one stronger.
// The kill loop (support/KillLoop.h) kills a child that plays the siege by taps;
// the parent restarts the game on what it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "battle/AttackPanel.h"
#include "battle/AttackerPanel.h"
#include "battle/BushoListPanel.h"
#include "data/BushoDataItem.h"
#include "engine/core/Log.h"
#include "hub/GameScene.h"
#include "lib/SaveData.h"
#include "progress/ProgressRecord.h"
#include "support/KillLoop.h"
#include "support/TestPlayer.h"
#include "support/TestWorld.h"

namespace {

constexpr int kHome = 404;
constexpr int kTarget = 405;
constexpr int kSeed = 20240515;
constexpr int kKills = 30;

// What a siege showed as it opened and in its first attacker's turn.
struct FirstTurn {
  int leaderId = 0;
  int hp = 0;
  int kome = 0;
  std::vector<std::string> throws;  // the attacker's log lines, one per die
};

class SiegeCrash : public ::testing::Test {
 protected:
  // A campaign of 東海 at 岡崎城 on the map, its battle seed fixed, all saved.
  void SetUp() override {
    GameScene& scene = world.Scene();
    scene.Record().AgreeKiyaku();
    for (int id = 100; id <= 1200; id += 100) scene.Record().AddTutorialHistoryList(id);
    world.StartCampaign(kHome);
    scene.Record().SetBattleSeed(kSeed);
    scene.OnAddedLoginBonus();
    kome = scene.Record().GetKomeCount();
    days = scene.Record().GetDays();
    owned = scene.Record().GetOwnedShiroIdList();
    snapshot = TestWorld::ReadFile(world.SaveFile());
  }

  // The saved campaign reopened and continued by taps to the command menu.
  void ToTheMenu() {
    TestWorld::WriteFile(world.SaveFile(), snapshot);
    world.Restart();
    player.ContinueCampaign();
    ASSERT_TRUE(player.AtMenu());
  }

  // From the menu: the war, the siege's opening and one attacker's turn.
  FirstTurn PlayFirstTurn() {
    FirstTurn seen;
    (void)world.Driver().Tap("GameCanvas/MapMenuPanel/**/attackButton");
    const bool opened = player.RunUntil(
        [] { return BushoListPanel::Instance && GameScene::Instance()->IsEnabledEventSystem(); }, 60);
    EXPECT_TRUE(opened) << "the siege opens on its roster";
    if (!opened || !AttackPanel::Instance->GetFocusedBusho()) return seen;
    seen.leaderId = AttackPanel::Instance->GetFocusedBusho()->Id;
    seen.hp = AttackPanel::Instance->GetHp();
    seen.kome = world.Scene().Record().GetKomeCount();
    const size_t from = log.Lines().size();
    EXPECT_TRUE(player.RunUntil([this] { return player.DispatchNext(); }, 30)) << "the roster's go buttons";
    player.RunUntil([] { return AttackerPanel::Instance != nullptr; }, 10);
    player.RunUntil([] { return AttackerPanel::Instance == nullptr; }, 60);
    for (size_t i = from; i < log.Lines().size(); ++i)
      if (log.Lines()[i].text.find(" throws ") != std::string::npos)
        seen.throws.push_back(log.Lines()[i].text);
    return seen;
  }

  // Empty when the save still holds the campaign as it was before the battle
  // (the battle's start counted or not).
  std::string BeforeTheBattle() {
    GameScene& scene = world.Scene();
    if (scene.Record().GetOwnedShiroIdList() != owned) return "the castle changed hands";
    if (scene.Record().GetKomeCount() != kome || scene.Record().GetDays() != days)
      return "rice or days of an unfinished battle";
    if (scene.Record().GetBattleSeed() != kSeed) return "a new seed without the battle's end";
    if (scene.Record().GetBattleRepeatCount() > 1) return "counted twice";
    return {};
  }

  // Empty when the save holds the battle's whole end: the castle taken, or lost.
  std::string AfterTheBattle() {
    GameScene& scene = world.Scene();
    if (scene.Record().GetBattleRepeatCount() != 0 || scene.Record().GetBattleSeed() == kSeed)
      return "the battle ended without its new seed";
    if (scene.Record().GetKomeCount() >= kome) return "the battle cost no rice";
    const auto now = scene.Record().GetOwnedShiroIdList();
    const bool taken =
        std::find(now.begin(), now.end(), kTarget) != now.end() && now.size() == owned.size() + 1;
    if (!taken && !scene.Record().IsGameOver()) return "the battle ended neither taken nor lost";
    return {};
  }

  eng::LogCapture log;
  TestWorld world = TestWorld::Builder().WithPinnedClock().Launched().Build();
  TestPlayer player{world};
  int kome = 0, days = 0;
  std::vector<int> owned;
  std::string snapshot;
  const KillLoop::Work battle = [this](const std::function<void()>& ready) {
    ready();
    player.PlayBattle();
  };
};

TEST_F(SiegeCrash, AKilledBattleLeavesItsStartOrItsEndAndComesBackTheSame) {
  ToTheMenu();
  ASSERT_FALSE(HasFatalFailure());
  const FirstTurn first = PlayFirstTurn();
  ASSERT_NE(first.leaderId, 0);
  ASSERT_FALSE(first.throws.empty());
  ToTheMenu();
  ASSERT_FALSE(HasFatalFailure());
  const std::chrono::microseconds took = KillLoop::RunToEnd(battle);
  world.Restart();
  ASSERT_EQ(AfterTheBattle(), "") << "a battle left alone ends";

  std::mt19937 rng(5);
  std::uniform_int_distribution<long> delay(0, took.count() * 6 / 5);
  int before = 0, after = 0, repeats = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    ToTheMenu();
    ASSERT_FALSE(HasFatalFailure());
    const KillLoop::Outcome outcome = KillLoop::RunAndKill(battle, std::chrono::microseconds(delay(rng)));
    ASSERT_EQ(outcome.problem, "");
    world.Restart();
    ASSERT_FALSE(SaveData::IsLoadError()) << "the save opens whole";
    if (world.Scene().Record().GetBattleRepeatCount() == 0 &&
        world.Scene().Record().GetBattleSeed() != kSeed) {
      ASSERT_EQ(AfterTheBattle(), "");
      ++after;
      continue;
    }
    ASSERT_EQ(BeforeTheBattle(), "");
    ++before;
    if (world.Scene().Record().GetBattleRepeatCount() != 1) continue;
    // The battle had begun: it comes back as its first repeat.
    ++repeats;
    player.ContinueCampaign();
    const FirstTurn again = PlayFirstTurn();
    EXPECT_EQ(again.leaderId, first.leaderId) << "the same leader";
    EXPECT_EQ(again.hp, first.hp + 1) << "the castle one stronger for the repeat";
    EXPECT_EQ(again.kome, first.kome) << "the rice the battle started with";
    EXPECT_EQ(again.throws, first.throws) << "the same first throws";
  }
  RecordProperty("before", before);
  RecordProperty("repeats", repeats);
  RecordProperty("after", after);
  EXPECT_GT(before, 0) << "some kills came before the battle's end";
  EXPECT_GT(repeats, 0) << "some of them after its start";
  EXPECT_GT(after, 0) << "some kills came after its end";
}

}  // namespace
