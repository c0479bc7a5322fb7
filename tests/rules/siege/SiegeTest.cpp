// After each attacker: the four rules in their order, the leader's countdown, the
// coins of the battle; a taken castle's evaluation and newcomer; one seed, one battle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "lib/SaveData.h"
#include "progress/KobanBook.h"
#include "rules/campaign/CampaignEvents.h"
#include "rules/siege/ArmySupply.h"
#include "rules/siege/AttackerTurn.h"
#include "rules/siege/Siege.h"
#include "rules/siege/SiegeFall.h"
#include "rules/siege/SiegeWorld.h"
#include "rules/siege/WazaDiceQueue.h"

namespace {

// Plays battles against castle 12 through one shared Siege and checks what each turn leaves
// behind. A turn has a fixed order: the attacker is decided, his rice is paid, his dice are
// thrown, and leaving him returns the decision on how the battle goes on. Open has to come first,
// after the army is filled, because it sets the hit points and the leader that the turns work on.
// A derived fixture adds the campaign around the battle, so that the closing calls can be checked
// against the save. The newcomer tests call SiegeFall directly on the record's owned castles and
// army.
class SiegeTest : public SiegeWorld {
 protected:
  // The seed comes after the world is built and before a test opens the siege, so the leader and
  // the draws are the same on each run.
  void SetUp() override {
    SiegeWorld::SetUp();
    eng::Random::Shared().Seed(21);
  }
  // Dispatches `id` and throws `dice` for it, then leaves.
  Siege::LeaveDecision Turn(int id, std::initializer_list<int> dice) {
    // Deciding already counts the warlord as having attacked; leaving then judges the rice and the
    // army. So the rice must be paid before OnLeaveAttacker, or the decision would rest on the old
    // amount.
    siege.OnDecideAttacker(Busho(id));
    record.DecKome(AttackerTurn::CalcKomeCost(Busho(id), data, 1));
    for (int d : dice) siege.ProcDamage(Busho(id), d);
    return siege.OnLeaveAttacker(Busho(id));
  }
  // Built before SetUp fills the record and the data, so a test must call Open after its last
  // change to the army.
  Siege siege{record, data};
};

}  // namespace

TEST_F(SiegeTest, TheSiegeGoesOnAndTheOpeningLeaderWithdrawsAfterTwoTurns) {
  Army({1, 2, 3, 4, 5});
  siege.Open(Shiro(12), 1);
  const auto* leader = siege.GetFocusedBusho();
  ASSERT_NE(leader, nullptr);
  // The countdown starts at 2. The first leave brings it to 1, the second to 0, and the leader is
  // returned as withdrawn. The third turn has no leader left to withdraw, hence the null.
  auto next = Turn(3, {1});
  EXPECT_EQ(next.next, Siege::kNext::Continue);
  EXPECT_EQ(next.withdrawnBusho, nullptr);
  EXPECT_EQ(siege.GetFocusBushoTurnCount(), 1);
  next = Turn(2, {1});
  EXPECT_EQ(next.next, Siege::kNext::Continue);
  EXPECT_EQ(next.withdrawnBusho, leader);
  EXPECT_FALSE(siege.IsFocusedBusho());
  EXPECT_EQ(Turn(1, {1}).withdrawnBusho, nullptr);
  // Both lists keep the order of dispatch, not the order of ids or of the army.
  EXPECT_THAT(siege.GetTiredBushoList(), ::testing::ElementsAre(3, 2, 1));
  EXPECT_THAT(siege.GetAttackedBushoIdList(), ::testing::ElementsAre(3, 2, 1));
  EXPECT_TRUE(siege.IsBushoAttacked(2));
  EXPECT_FALSE(siege.IsBushoAttacked(4));
}

// Each case makes several rules true at once, so the result shows which one is asked first: fall,
// rice, army, then going on. The reason is 0 unless the battle is lost, 1 for the rice and 2 for
// the army.
TEST_F(SiegeTest, TheRulesAfterATurnApplyInOrder) {
  struct Case {
    const char* what;
    int kome;
    bool takeCastle;
    std::vector<int> alreadyAttacked;
    Siege::kNext next;
    int reason;
  } cases[] = {
      {"the castle falls even with the rice gone and the army spent",
       1,
       true,
       {1, 2, 3, 4},
       Siege::kNext::Fall,
       0},
      {"the rice is gone before the army is spent", 1, false, {1, 2, 3, 4}, Siege::kNext::KomeOut, 1},
      {"the last warlord fails with rice left", 9, false, {1, 2, 3, 4}, Siege::kNext::ArmySpent, 2},
      {"warlords are left", 9, false, {1, 2}, Siege::kNext::Continue, 0},
  };
  for (const auto& c : cases) {
    // A new siege for each case, since attackers and damage stay in the object.
    Siege fresh(record, data);
    // The castle keeps a single defender, so each case meets the same leader.
    SetBusho({{1, 11, 3}, {2, 11, 2, 1}, {3, 11, 1}, {4, 11, 4, 1}, {5, 11, 5}, {30, 12, 2}});
    // The record outlives the loop's rounds, so the army is added in the first one only.
    if (record.GetBushoList().empty()) Army({1, 2, 3, 4, 5});
    // In battle mode the rice is read from the battle's parameters, so each case sets it there.
    // The one rice paid below turns 1 into 0 and 9 into 8.
    record.Battle().bpKome = c.kome;
    fresh.Open(Shiro(12), 1);
    // These four are only decided, never left: that is enough to mark them as having attacked, and
    // it leaves a single decision to check, that of warlord 5.
    for (int id : c.alreadyAttacked) fresh.OnDecideAttacker(Busho(id));
    fresh.OnDecideAttacker(Busho(5));
    record.DecKome(1);
    // Sixes are thrown until no hit points remain, so the case doesn't depend on the castle's
    // exact strength or on the leader's morale.
    if (c.takeCastle)
      while (fresh.GetHp() > 0) fresh.ProcDamage(Busho(5), 6);
    const auto next = fresh.OnLeaveAttacker(Busho(5));
    EXPECT_EQ(next.next, c.next) << c.what;
    EXPECT_EQ(next.reasonNum, c.reason) << c.what;
  }
}

// If id 77 counted as a warlord still to come, the army could never be spent and the battle would
// wait for an attacker nobody can choose.
TEST_F(SiegeTest, AnArmyMemberWithoutARecordDoesNotKeepTheBattleGoing) {
  Army({1, 2});
  record.AddBushoList(77);  // cannot be dispatched: it has no master record
  siege.Open(Shiro(12), 1);
  Turn(1, {1});
  EXPECT_EQ(Turn(2, {1}).next, Siege::kNext::ArmySpent);
}

// Warlord 40 stands at castle 21 in region 2 and isn't in the army. After his turn warlord 1 is
// still free, so the battle goes on. Warlord 1 then pays one of the two rice left, which means the
// battle ends for the army and not for the rice.
TEST_F(SiegeTest, HelpFromAnotherRegionDoesNotSpendTheArmy) {
  Army({1});
  AddBusho({40, 21, 2});
  record.Battle().bpKome = 12;
  siege.Open(Shiro(12), 1);
  EXPECT_EQ(Turn(40, {1}).next, Siege::kNext::Continue);  // rank 2 help: 10 rice
  EXPECT_EQ(record.GetKomeCount(), 2);
  EXPECT_EQ(Turn(1, {1}).next, Siege::kNext::ArmySpent);
}

// Warlord 2 has Icon 1 and hasn't attacked when the answer turns false, so warlords of the other
// colour don't keep it true.
TEST_F(SiegeTest, BlueWarlordsLeft) {
  Army({1, 2, 3});  // 1 and 3 are blue
  siege.Open(Shiro(12), 1);
  EXPECT_TRUE(siege.IsBlueBushoLeft());
  siege.OnDecideAttacker(Busho(1));
  EXPECT_TRUE(siege.IsBlueBushoLeft());
  siege.OnDecideAttacker(Busho(3));
  EXPECT_FALSE(siege.IsBlueBushoLeft());
}

TEST_F(SiegeTest, CoinsAreKeptOncePerWarlord) {
  Army({1, 2});
  siege.Open(Shiro(12), 1);
  siege.StoreKobanDelta(1, 7);
  siege.StoreKobanDelta(2, 2);
  // The capture starts after the two first entries, so the warning found comes from the repeated
  // one. The first value, 7, stays and the 12 is dropped.
  eng::LogCapture log;
  siege.StoreKobanDelta(1, 12);
  EXPECT_THAT(siege.GetKobanDeltaDic(), ::testing::ElementsAre(::testing::Pair(1, 7), ::testing::Pair(2, 2)));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "attacked twice"));
}

// Both limits belong to the better side: 120 days still give 30 and 240 still give 20. The other
// two numbers are the lowest and highest rank of the newcomer that goes with the evaluation.
TEST(SiegeFallTest, EvaluationByDays) {
  struct Case {
    int days;
    SiegeFall::Eval eval;
  } cases[] = {{0, {30, 3, 99}}, {120, {30, 3, 99}}, {121, {20, 2, 4}}, {240, {20, 2, 4}}, {241, {10, 2, 3}}};
  for (const auto& c : cases) EXPECT_EQ(SiegeFall::CalcEval(c.days), c.eval) << c.days;
}

// Candidates are warlords of owned castles outside the army whose rank lies within the
// evaluation's limits, both included. Ranks 2 to 3, for example, leave 20 and 25 of rank 2 and 21
// and 22 of rank 3.
TEST_F(SiegeTest, TheNewcomerComesFromAnOwnedCastle) {
  // Owned: 11 (the starting castle) and 12. Not in the army: 4 and 5 (castle 11), 20 to 25 (castle 12).
  Army({1, 2, 3});
  record.AddOwnedShiro(12);
  AddBusho({60, 13, 5});  // castle 13 is not owned
  struct Case {
    SiegeFall::Eval eval;
    std::set<int> ids;
  } cases[] = {
      {{30, 3, 99}, {4, 5, 21, 22, 23, 24}},
      {{10, 2, 3}, {20, 21, 22, 25}},
      {{20, 5, 5}, {5, 24}},
  };
  for (const auto& c : cases) {
    // Gathering the draws of 200 seeds checks both sides: an id that may not come would add to the
    // set, and a candidate never drawn would be missing from it.
    std::set<int> ids;
    for (int seed = 0; seed < 200; ++seed) {
      eng::Random::Shared().Seed(static_cast<uint64_t>(seed));
      ids.insert(SiegeFall::ChooseSikanBusho(record, data, c.eval)->Id);
    }
    EXPECT_EQ(ids, c.ids) << c.eval.rankMin;
  }
}

TEST_F(SiegeTest, TheNewcomerSearchWidensToRankTwoAndFavoursTheStartingCastle) {
  // Only warlord 1 has rank 3, and he is in the army, so the first search finds nobody and the one
  // from rank 2 decides.
  SetBusho({{1, 11, 3}, {2, 11, 2}, {3, 12, 2}, {4, 12, 2}});
  Army({1});
  record.AddOwnedShiro(12);
  int fromStart = 0;
  for (int seed = 0; seed < 600; ++seed) {
    eng::Random::Shared().Seed(static_cast<uint64_t>(seed));
    const auto* busho = SiegeFall::ChooseSikanBusho(record, data, {30, 3, 99});  // nobody of rank 3 or more
    ASSERT_NE(busho, nullptr);
    // Warlord 2 is the one candidate at the starting castle. The entries are 2, 2, 3, 4, so he
    // should come in 2 of 4 draws; with equal chances it would be 1 of 3, well outside the
    // tolerance.
    fromStart += busho->Id == 2;
  }
  EXPECT_NEAR(fromStart / 600.0, 0.5, 0.07);  // 2 is listed twice among four entries
  // With all four in the army even the wider search is empty. The result is then null, which a
  // caller has to expect.
  Army({2, 3, 4});
  EXPECT_EQ(SiegeFall::ChooseSikanBusho(record, data, {30, 3, 99}), nullptr);
}

TEST_F(SiegeTest, TheSameSeedGivesTheSameBattle) {
  Army({1, 2, 3, 4, 5});
  // Each run opens its own Siege on the same record and leaves rice, coins and army alone, so the
  // second run starts from what the first one found.
  auto play = [this] {
    Siege battle(record, data);
    battle.Open(Shiro(12), 1);
    std::vector<int> trace{battle.GetHp(), battle.GetMorale(), battle.GetFocusedBusho()->Id};
    for (int id : {4, 5, 2, 1}) {
      // The trace holds each die with the days so far, and the leader drawn after each attacker.
      // One random draw more or less anywhere would shift the values that follow.
      for (int i = 0; i < AttackerTurn::GetNbDice(Busho(id), {}); ++i) {
        const auto die = battle.ProcDamage(Busho(id), AttackerTurn::ThrowDice(Busho(id)));
        trace.insert(trace.end(), {die.dice, die.value, die.elapsedDaysSum});
      }
      if (const auto* drawn = battle.FocusBusho(Busho(id))) trace.push_back(drawn->Id);
    }
    return trace;
  };
  // Seeded again right before each run; without the second call the generator would go on from
  // where the first run stopped.
  eng::Random::Shared().Seed(77);
  const auto first = play();
  eng::Random::Shared().Seed(77);
  EXPECT_EQ(play(), first);
}

TEST(ArmySupplyTest, CountersAndHenge) {
  struct Case {
    int days;
    const char* text;
  } cases[] = {{0, "<color=#0000C8>0</color>日"},
               {120, "<color=#0000C8>120</color>日"},
               {121, "121日"},
               {240, "240日"},
               {241, "<color=#C80000>241</color>日"}};
  for (const auto& c : cases) EXPECT_EQ(ArmySupply::FormatElapsedDays(c.days), c.text);
  // True when the count passes from 5 or more to 4 or fewer, however large the step. From 4 to 3
  // it was low before, and 5 is not low yet.
  EXPECT_TRUE(ArmySupply::IsKomeTurningRed(5, 4));
  EXPECT_TRUE(ArmySupply::IsKomeTurningRed(12, 0));
  EXPECT_FALSE(ArmySupply::IsKomeTurningRed(4, 3));  // already shaking
  EXPECT_FALSE(ArmySupply::IsKomeTurningRed(6, 5));
  EXPECT_TRUE(ArmySupply::CanHenge(10));
  EXPECT_FALSE(ArmySupply::CanHenge(9));
  BushoDataItem daimyo;
  daimyo.Name = "伊達 政宗";
  // The army takes the part of the name before the space.
  EXPECT_EQ(ArmySupply::GetArmyName(daimyo), "伊達軍");
}

namespace {

// Puts a stored campaign around the siege: 30 days and 10 rice are in the save before the battle
// starts, so the tests can tell what the battle added and what was written back.
class SiegeEndTest : public SiegeTest {
 protected:
  void SetUp() override {
    SiegeTest::SetUp();
    SaveData::SetInt("PPKEY__DAYS", 30);
    SaveData::SetInt("PPKEY__KOME_COUNT", 10);
    // The base fixture leaves battle mode on. It is switched off first so that OnStartBattle
    // begins a battle from the stored values.
    record.Battle().isUseBattleParrams = false;
    events.OnStartBattle();
  }
  int StoredKoban(int bushoId) { return KobanBook(record, data).GetKoban(bushoId); }
  // Declared before `events`, which is built with it and fills it when a castle falls; members are
  // initialised in this order.
  std::vector<JoinBushoInfo> newComerList;
  CampaignEvents events{record, data, newComerList};
};

}  // namespace

TEST_F(SiegeEndTest, ALostBattleStoresItsDaysCoinsAndReason) {
  Army({1, 2});
  siege.Open(Shiro(12), 1);
  // Coins are stored after each turn and reach the book only when the battle is finished. Each of
  // the two turns costs one rice, so 10 becomes 8.
  Turn(1, {3});
  siege.StoreKobanDelta(1, 2);
  Turn(2, {4});
  siege.StoreKobanDelta(2, 6);
  siege.OnFinishBattle(events, 2);
  SaveData::Init(true);  // what reached the file
  EXPECT_EQ(record.GetDays(), 30 + 15 + 16);
  EXPECT_EQ(record.GetKomeCount(), 8);
  EXPECT_EQ(StoredKoban(1), 2);
  EXPECT_EQ(StoredKoban(2), 6);
  EXPECT_EQ(record.GetGameOverReason(), 2);
  EXPECT_FALSE(record.Battle().isUseBattleParrams);
}

TEST_F(SiegeEndTest, ATakenCastleIsOwnedAndItsPromisedWarlordsAndANewcomerJoin) {
  Army({1, 2, 3, 4, 5});
  siege.Open(Shiro(12), 1);
  siege.OnDecideAttacker(Busho(5));
  while (siege.GetHp() > 0) siege.ProcDamage(Busho(5), 6);
  siege.UnfocusBusho(true, true);  // the opening leader (rank 2) is captured
  ASSERT_EQ(siege.GetWillJoinBushoList().size(), 1u);
  // Read before OnFall, so the id can be compared with the list of newcomers afterwards.
  const int captured = siege.GetWillJoinBushoList()[0].bushoId;
  siege.StoreKobanDelta(5, 7);
  ASSERT_EQ(siege.OnLeaveAttacker(Busho(5)).next, Siege::kNext::Fall);

  const auto eval = siege.OnFall(events);
  SaveData::Init(true);
  // The evaluation counts the days of this battle alone, while the history entry below adds the 30
  // days of the campaign before it.
  EXPECT_EQ(eval, SiegeFall::CalcEval(siege.GetElapsedDaysSum()));
  EXPECT_EQ(record.GetGameOverReason(), 0);
  EXPECT_THAT(record.GetOwnedShiroIdList(), ::testing::ElementsAre(11, 12));
  EXPECT_THAT(record.GetTiredBushoList(), ::testing::ElementsAre(5));
  EXPECT_EQ(StoredKoban(5), 7);
  // The captured leader joins first and the newcomer is chosen after him. In the other order the
  // same warlord could be picked twice. Five warlords and these two make the army of seven.
  ASSERT_EQ(newComerList.size(), 2u);
  EXPECT_EQ(newComerList[0].bushoId, captured);
  EXPECT_EQ(newComerList[0].reason, JoinBushoInfo::Hobaku);
  EXPECT_EQ(newComerList[1].reason, JoinBushoInfo::Sikan);
  EXPECT_NE(newComerList[1].bushoId, captured);  // the captured one is in the army by then
  const auto army = record.GetBushoList();
  EXPECT_EQ(army.size(), 7u);
  EXPECT_EQ(record.GetHistory().front(), "2," + std::to_string(30 + siege.GetElapsedDaysSum()) + ",12");
}

TEST_F(SiegeEndTest, AStartedAgainBattleMeetsTheSameLeaderAndThrowsTheSameDice) {
  Army({1, 2, 3, 4, 5, 20});  // six ids: the leader's rank is drawn
  auto fight = [this] {
    Siege battle(record, data);
    battle.Open(Shiro(12), record.GetBattleRepeatCount());
    WazaDiceQueue queue(6);
    // Leader, morale, queue and dice are drawn in this order from the one generator. The hit
    // points stay out of the trace because the repeat count is added to them.
    std::vector<int> trace{battle.GetFocusedBusho()->Id, battle.GetMorale()};
    for (int v : queue.GetDiceNumList()) trace.push_back(v);
    for (int i = 0; i < 3; ++i) {
      const auto die = battle.ProcDamage(Busho(5), AttackerTurn::ThrowDice(Busho(5)));
      trace.insert(trace.end(), {die.dice, die.damage});
    }
    return trace;
  };
  const auto first = fight();  // the app closes here; the next start replays the seed
  events.OnStartBattle();
  EXPECT_EQ(fight(), first);  // while the castle stands one point stronger: the repeat count
}
