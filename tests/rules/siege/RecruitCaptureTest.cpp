// Capture and recruit: the chances, the leaders a taunt or rumour draws out, and
// what a decided attempt says and promises.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "data/AttackPlanDataItem.h"
#include "engine/core/Log.h"
#include "progress/KobanBook.h"
#include "rules/siege/LeaderLines.h"
#include "rules/siege/RecruitCapture.h"
#include "rules/siege/Siege.h"
#include "rules/siege/SiegeWorld.h"

TEST(RecruitCaptureTest, Chances) {
  // The base falls with the target's rank: 90 for ranks 1 and 2, then 85, 80 and 75. Matching
  // icons take off 10, the parameter for the attacker's level is added, and the sum is capped at
  // 100. The first row is 75 - 10 + 30 = 95; the second, 90 + 60, is cut to 100. Levels above 2
  // use the third parameter, and an empty list adds nothing.
  struct Case {
    const char* what;
    int attackerIcon, level, targetRank, targetIcon;
    std::vector<int> params;
    int prob;
  } cases[] = {
      {"rank 5, same type, level 2", 0, 2, 5, 0, {10, 20, 30}, 95},
      {"rank 2: base 90, capped", 1, 2, 2, 0, {10, 20, 60}, 100},
      {"rank 3, other type, level 0", 1, 0, 3, 0, {10, 20, 30}, 95},
      {"rank 4, same type, level 1", 1, 1, 4, 1, {10, 20, 30}, 90},
      {"rank 1 counts as any other rank", 0, 0, 1, 1, {}, 90},
      {"level 5 uses the parameter of level 2", 0, 5, 5, 1, {0, 0, 5}, 80},
      {"rank 3, same type, no parameters", 0, 1, 3, 0, {}, 75},
  };
  for (const auto& c : cases) {
    BushoDataItem attacker, target;
    attacker.Icon = c.attackerIcon;
    target.Icon = c.targetIcon;
    target.Rank = c.targetRank;
    AttackPlanDataItem plan;
    plan.Id = 130;
    plan.Params = c.params;
    EXPECT_EQ(RecruitCapture::GetHikinukiProb(attacker, c.level, plan, target), c.prob) << c.what;
  }
}

TEST(RecruitCaptureTest, AnAttemptSucceedsBelowTheChance) {
  // The draw lies between 0 and 99, so a chance of 0 fails each time and 100 succeeds each time.
  // The second generator stays in step because an attempt uses one draw.
  for (int prob : {0, 37, 100}) {
    eng::Random::Shared().Seed(11);
    eng::Random same(11);
    for (int i = 0; i < 100; ++i)
      ASSERT_EQ(RecruitCapture::TryHikinuki(prob), same.Range(0, 100) < prob) << prob;
  }
}

TEST(LeaderLinesTest, UnfocusLines) {
  // For gender 1 both failures share one line; for gender 0 the line depends on the last flag as
  // well.
  struct Case {
    int gender;
    bool success, blue;
    const char* line;
  } cases[] = {
      {0, true, false, "城が落ちたら協力いたそう"}, {1, true, false, "城が落ちたら従いましょう"},
      {0, true, true, "捕縛されるとは..."},         {1, true, true, "わたしとしたことが..."},
      {0, false, false, "その手にはのらんぞ"},      {1, false, false, "お可愛いこと"},
      {0, false, true, "また手合わせいたそう"},     {1, false, true, "お可愛いこと"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(LeaderLines::GetUnfocusLine(c.gender, c.success, c.blue), c.line)
        << c.gender << c.success << c.blue;
  EXPECT_STREQ(LeaderLines::GetDrawnOutLine(0, true), "そのような噂が…");
  EXPECT_STREQ(LeaderLines::GetDrawnOutLine(1, true), "そのような噂が！？");
  EXPECT_STREQ(LeaderLines::GetDrawnOutLine(0, false), "ゆるさーん！");
  EXPECT_STREQ(LeaderLines::GetDrawnOutLine(1, false), "いい度胸ね！");
}

namespace {

class FocusTest : public SiegeWorld {
 protected:
  void SetUp() override {
    SiegeWorld::SetUp();
    // Castle 12 also has blue warlords of ranks 1, 4, 5, 5 and 3 (ids 26 to 30).
    for (auto [id, rank] : {std::pair{26, 1}, {27, 4}, {28, 5}, {29, 5}, {30, 3}}) AddBusho({id, 12, rank});
    Army({1, 2, 3, 4, 5, 27});  // 27 was taken into the army in an earlier campaign
    eng::Random::Shared().Seed(4);
    siege.Open(Shiro(12), 1);
  }
  // Collects the different leaders seen over many draws. If five candidates are equally likely,
  // one is missed in 100 draws with a chance of about one in a billion, and the seed from SetUp
  // keeps the outcome repeatable. With nobody to draw, it returns what it has so far.
  std::set<int> Drawn(const BushoDataItem& attacker, int times = 100) {
    std::set<int> ids;
    for (int i = 0; i < times; ++i) {
      const auto* leader = siege.FocusBusho(attacker);
      if (!leader) return ids;
      EXPECT_EQ(siege.GetFocusedBusho(), leader);
      // A new draw sets the count back to 3 even when a leader was already focused.
      EXPECT_EQ(siege.GetFocusBushoTurnCount(), 3);
      ids.insert(leader->Id);
    }
    return ids;
  }
  Siege siege{record, data};
};

}  // namespace

TEST_F(FocusTest, ATauntDrawsOutOneOfTheFiveStrongestOfTheAttackersType) {
  // Blue, not in the army, rank 3 or more: 28, 29 (5), 23 (4), 22, 30 (3). Not 27 (army), 20 and 26 (rank).
  EXPECT_EQ(Drawn(Busho(1)), (std::set<int>{22, 23, 28, 29, 30}));
  // Red: 24 (5) and 21 (3).
  EXPECT_EQ(Drawn(Busho(2)), (std::set<int>{21, 24}));
}

TEST_F(FocusTest, OnlyTheTopFiveByRankAreDrawn) {
  // Added after the siege was opened, and still drawn: the candidates are gathered at the time of
  // the draw. By rank they are 28, 29, then 23, 31, then 22, 30, with room for five.
  AddBusho({31, 12, 4});  // six blue candidates now: one of the rank 3 ones drops out
  EXPECT_EQ(Drawn(Busho(1), 200), (std::set<int>{22, 23, 28, 29, 31}));  // 30 comes after 22 in the data
}

TEST_F(FocusTest, APromisedLeaderIsNeverDrawnAgain) {
  // Two rounds use up the two red candidates, 21 and 24, one promise each.
  for (int round = 0; round < 2; ++round) {
    const auto* drawn = siege.FocusBusho(Busho(2));
    ASSERT_NE(drawn, nullptr);
    const int promised = drawn->Id;
    EXPECT_STREQ(siege.UnfocusBusho(true, false), LeaderLines::GetUnfocusLine(drawn->Gender, true, false));
    EXPECT_TRUE(siege.ContainsWillJoinBushoList(promised));
    // Has to be checked before Drawn, which focuses a leader again.
    EXPECT_FALSE(siege.IsFocusedBusho());
    EXPECT_EQ(Drawn(Busho(2)).count(promised), 0u);
    // Also clears the leader that Drawn left focused, so the next round starts without one.
    siege.UnfocusBusho(false, false);  // a failed attempt promises nothing
  }
  ASSERT_EQ(siege.GetWillJoinBushoList().size(), 2u);
  EXPECT_EQ(siege.GetWillJoinBushoList()[0].reason, JoinBushoInfo::Hikinuki);
  // Red rank 3+ candidates are gone; rank 2 ones (25) come next.
  EXPECT_EQ(Drawn(Busho(2)), (std::set<int>{25}));
}

TEST_F(FocusTest, NobodyLeftToDrawOut) {
  // Leaves one blue defender of rank 2 and one red of rank 1. The fallback to lower ranks stops at
  // rank 2, so a red attacker finds nobody.
  SetBusho({{1, 11, 3}, {2, 11, 2, 1}, {20, 12, 2}, {21, 12, 1, 1}});
  Army({1, 2});
  siege.Open(Shiro(12), 1);
  const auto* leader = siege.GetFocusedBusho();
  eng::LogCapture log;
  EXPECT_EQ(siege.FocusBusho(Busho(2)), nullptr);  // the only red defender is of rank 1
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "bushoDataItems.Count == 0"));
  EXPECT_EQ(siege.GetFocusedBusho(), leader);
  // A draw that finds nobody keeps the old leader and does not restart the count at 3.
  EXPECT_EQ(siege.GetFocusBushoTurnCount(), 2);
}

TEST_F(FocusTest, ACaptureIsPromisedWithItsReasonAndTheChanceNeedsALeader) {
  KobanBook(record, data).AddKoban(1, 100);  // rank 3: level 2
  AttackPlanDataItem plan;
  plan.Id = 130;
  plan.Params = {1, 2, 3};
  const auto* leader = siege.GetFocusedBusho();
  ASSERT_NE(leader, nullptr);
  // Worked out from the leader at hand, since the test does not fix who that is. A blue one of
  // rank 3 would give 85 - 10 + 3 = 78, the 3 being the parameter for level 2.
  EXPECT_EQ(siege.GetHikinukiProb(Busho(1), plan),
            RecruitCapture::GetBaseProb(leader->Rank) - (leader->Icon == 0 ? 10 : 0) + 3);
  EXPECT_STREQ(siege.UnfocusBusho(true, true), LeaderLines::GetUnfocusLine(leader->Gender, true, true));
  ASSERT_EQ(siege.GetWillJoinBushoList().size(), 1u);
  EXPECT_EQ(siege.GetWillJoinBushoList()[0].bushoId, leader->Id);
  // The second argument of UnfocusBusho decides the reason: true records Hobaku, while the false
  // used for the drawn-out leaders above records Hikinuki.
  EXPECT_EQ(siege.GetWillJoinBushoList()[0].reason, JoinBushoInfo::Hobaku);
  EXPECT_EQ(siege.GetHikinukiProb(Busho(1), plan), 0);
}
