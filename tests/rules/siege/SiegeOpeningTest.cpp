// The opening of a siege: the castle's strength for the army's size and the
// repeat count, the defending leader and its morale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "rules/siege/Siege.h"
#include "rules/siege/SiegeOpening.h"
#include "rules/siege/SiegeWorld.h"

TEST(SiegeOpeningTest, PowerScaleAndStrength) {
  struct Case {
    int nbBusho, powerScale;
    const char* text;
    int hp;  // Power 100, repeat count 1
  } cases[] = {{0, 400, "0.4", 41},   {1, 475, "0.475", 48}, {5, 775, "0.775", 78},
               {7, 925, "0.925", 93}, {8, 1000, "1", 101},   {12, 1000, "1", 101}};
  for (const auto& c : cases) {
    EXPECT_EQ(SiegeOpening::CalcPowerScale(c.nbBusho), c.powerScale) << c.nbBusho;
    EXPECT_EQ(SiegeOpening::FormatPowerScale(c.powerScale), c.text);
    EXPECT_EQ(SiegeOpening::CalcHp(100, c.powerScale, 1), c.hp) << c.nbBusho;
  }
  EXPECT_EQ(SiegeOpening::CalcHp(33, 775, 3), 25 + 3);  // 25.575 truncated, plus the repeats
  EXPECT_EQ(SiegeOpening::GetRankCond(2), 10);
  EXPECT_EQ(SiegeOpening::GetRankCond(3), 5);
}

namespace {

class SiegeOpeningWorld : public SiegeWorld {
 protected:
  // The ranks of the leaders met over many openings of castle 12.
  std::multiset<int> LeaderRanks(int repeatCount, int openings = 200) {
    std::multiset<int> ranks;
    for (int seed = 0; seed < openings; ++seed) {
      eng::Random::Shared().Seed(static_cast<uint64_t>(seed));
      Siege siege(record, data);
      siege.Open(Shiro(12), repeatCount);
      EXPECT_EQ(siege.GetFocusBushoTurnCount(), 2);
      EXPECT_EQ(siege.GetMorale(), siege.GetFocusedBusho()->Rank * 20);
      ranks.insert(siege.GetFocusedBusho()->Rank);
    }
    return ranks;
  }
  void ArmyOfRanks(std::initializer_list<int> ranks) {
    int id = 100;
    for (int rank : ranks) {
      AddBusho({id, 11, rank});
      Army({id++});
    }
  }
};

}  // namespace

TEST_F(SiegeOpeningWorld, AnArmyOfFiveMeetsARankTwoLeader) {
  ArmyOfRanks({5, 5, 5, 5, 5});
  const auto ranks = LeaderRanks(1);
  EXPECT_EQ(ranks.count(2), ranks.size());
}

TEST_F(SiegeOpeningWorld, TheLeadersRankIsDrawnFromTheArmysBest) {
  ArmyOfRanks({5, 5, 5, 5, 5, 2, 2});  // seven warlords: the rank-matched list
  auto ranks = LeaderRanks(1);
  EXPECT_GT(ranks.count(2), 0u);  // an index among all seven may land on a rank 2
  EXPECT_GT(ranks.count(5), ranks.count(2));
  EXPECT_EQ(ranks.count(5) + ranks.count(2), ranks.size());
  ranks = LeaderRanks(3);  // from the third start only the best five count
  EXPECT_EQ(ranks.count(5), ranks.size());
}

TEST_F(SiegeOpeningWorld, AnArmyOfEightMeetsTheFallbackList) {
  ArmyOfRanks({3, 3, 3, 3, 3, 3, 3, 3});  // matched by rank, every leader would be of rank 3
  eng::LogCapture log;
  const auto ranks = LeaderRanks(1);
  // Castle 12: ranks 2, 3, 3, 4, 5, 2, and one more of each rank 2 to 5.
  EXPECT_TRUE(log.Contains(eng::Log::Level::Info, "leader candidates 10"));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Info, "powerScale = 1"));
  for (int rank : {2, 3, 4, 5}) EXPECT_GT(ranks.count(rank), 0u) << rank;
  EXPECT_GT(ranks.count(2), ranks.count(5));  // 3 of 10 against 2 of 10
}

TEST_F(SiegeOpeningWorld, AMissingRankFallsBackToTheWholeCastle) {
  SetBusho({{1, 11, 3}, {30, 12, 4}, {31, 12, 4, 1}});
  Army({1});
  const auto ranks = LeaderRanks(1, 20);  // no rank 2 at castle 12
  EXPECT_EQ(ranks.count(4), ranks.size());
}

TEST_F(SiegeOpeningWorld, ACastleWithoutWarlordsHasNoLeader) {
  Army({1, 2});
  eng::LogCapture log;
  Siege siege(record, data);
  siege.Open(Shiro(13), 1);
  EXPECT_FALSE(siege.IsFocusedBusho());
  EXPECT_EQ(siege.GetMorale(), 0);
  EXPECT_EQ(siege.GetHp(), 60 * 550 / 1000 + 1);
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "castle 13"));
}

TEST_F(SiegeOpeningWorld, AnArmyMemberWithoutARecordCountsForTheScaleButNotForTheRank) {
  Army({1, 2, 3, 4, 5, 77});  // six ids: not a small army, one without a record
  const auto ranks = LeaderRanks(1, 100);
  EXPECT_FALSE(ranks.empty());
  Siege siege(record, data);
  siege.Open(Shiro(12), 1);
  EXPECT_EQ(siege.GetPowerScale(), 850);
}
