// The attacker's turn: rice, dice, the technique card and its dice queue, coins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "data/AttackPlanDataItem.h"
#include "rules/siege/AttackPlanCard.h"
#include "rules/siege/AttackPlanText.h"
#include "rules/siege/AttackerTurn.h"
#include "rules/siege/SiegeWorld.h"
#include "rules/siege/WazaDiceQueue.h"

namespace {

using Counts = std::array<int, 7>;  // by face, index 0 unused

// Draws `n` dice and counts the faces.
template <class Draw>
Counts Sample(int n, Draw draw) {
  Counts counts{};
  // A face outside 0 to 6 makes at() throw instead of counting past the array.
  for (int i = 0; i < n; ++i) ++counts.at(static_cast<size_t>(draw()));
  return counts;
}

// Every face within half a percent of the sample of its exact share `weights[face] / total`.
void ExpectShares(const Counts& counts, int n, const Counts& weights, int total) {
  for (int face = 1; face <= 6; ++face) {
    const double expected = static_cast<double>(weights[static_cast<size_t>(face)]) / total;
    EXPECT_NEAR(static_cast<double>(counts[static_cast<size_t>(face)]) / n, expected, 0.005)
        << "face " << face;
  }
}

BushoDataItem Warlord(int rank, int param0 = 0) {
  BushoDataItem b;
  b.Id = 1;
  b.Rank = rank;
  // With param0 at 0 the list stays empty, so those cases also cover a warlord without parameters.
  if (param0) b.Params = {param0};
  return b;
}

}  // namespace

TEST(DiceTest, ADieIsTheLargerOfTwoThrowsOrOfThree) {
  struct Case {
    int param0, nbThrow;
  } cases[] = {{0, 2}, {149, 2}, {150, 3}, {300, 3}};
  for (const auto& c : cases) {
    const auto busho = Warlord(3, c.param0);
    EXPECT_EQ(AttackerTurn::GetNbThrow(busho), c.nbThrow);
    eng::Random::Shared().Seed(99);
    // A private generator with the same seed runs in step with the shared one. This holds only
    // while ThrowDice draws exactly nbThrow numbers per die; one draw more or less would shift
    // each later comparison.
    eng::Random same(99);
    for (int i = 0; i < 50; ++i) {
      int best = 0;
      for (int t = 0; t < c.nbThrow; ++t) best = std::max(best, same.Range(1, 7));
      ASSERT_EQ(AttackerTurn::ThrowDice(busho), best) << c.param0;  // the same draws, the larger kept
    }
  }
}

TEST(DiceTest, FaceSharesOfTheAttackersDiceAndTheTechniqueDice) {
  // The weights count the throws whose largest face is k: k*k - (k-1)*(k-1) out of 36 for two
  // throws, so 11 for a six, and the same with cubes out of 216 for three, so 216 - 125 = 91.
  // Technique dice follow the two-throw pattern over the four faces 3 to 6, hence 1, 3, 5, 7 out
  // of 16. The fixed seed makes the result repeatable.
  constexpr int n = 216000;
  eng::Random::Shared().Seed(2024);
  const auto two = Warlord(3);
  ExpectShares(Sample(n, [&] { return AttackerTurn::ThrowDice(two); }), n, {0, 1, 3, 5, 7, 9, 11}, 36);
  const auto three = Warlord(3, 150);
  ExpectShares(Sample(n, [&] { return AttackerTurn::ThrowDice(three); }), n, {0, 1, 7, 19, 37, 61, 91}, 216);
  WazaDiceQueue queue(6);
  ExpectShares(Sample(n, [&] { return queue.TakeOutDice(); }), n, {0, 0, 0, 1, 3, 5, 7}, 16);
}

TEST(DiceTest, TheSameSeedGivesTheSameDice) {
  // Mixes filling the queue, throws of both kinds and a refill, since all of them draw from the
  // shared generator. The seed has to be set again right before each call, or the second run would
  // continue the first one's sequence.
  auto throwAll = [] {
    std::vector<int> dice;
    WazaDiceQueue queue(6);
    dice = queue.GetDiceNumList();
    for (int i = 0; i < 20; ++i) dice.push_back(AttackerTurn::ThrowDice(Warlord(3, i % 2 ? 150 : 0)));
    for (int v : queue.TakeOutDice(4)) dice.push_back(v);
    return dice;
  };
  eng::Random::Shared().Seed(5);
  const auto first = throwAll();
  eng::Random::Shared().Seed(5);
  EXPECT_EQ(throwAll(), first);
  eng::Random::Shared().Seed(6);
  EXPECT_NE(throwAll(), first);
}

TEST(WazaDiceQueueTest, ACardTakesTheFrontAndTheQueueRefills) {
  eng::Random::Shared().Seed(3);
  WazaDiceQueue queue(6);
  // A copy, so that taking dice out below cannot change what the queue is compared with.
  const auto before = queue.GetDiceNumList();
  ASSERT_EQ(before.size(), 6u);
  const auto card = queue.TakeOutDice(3);
  EXPECT_EQ(card, std::vector<int>(before.begin(), before.begin() + 3));
  const auto& after = queue.GetDiceNumList();
  ASSERT_EQ(after.size(), 6u);
  // The three dice left behind move to the front in their old order, and the new ones join at the
  // back.
  EXPECT_EQ(std::vector<int>(after.begin(), after.begin() + 3),
            std::vector<int>(before.begin() + 3, before.end()));
  for (int v : after) EXPECT_TRUE(v >= 3 && v <= 6) << v;
}

TEST(AttackPlanCardTest, EveryCardDieNeedsAThrowOfItsOwnInAnyOrder) {
  // The first 5 lights index 0, the 6 matches nothing, the 3 lights index 2 out of order, and the
  // second 5 lights index 1 and fires the card. The last two throws match nothing although the
  // card has both faces.
  AttackPlanCard card({5, 5, 3});
  struct Step {
    int thrown, lit;
    bool fired;
  } steps[] = {{5, 0, false}, {6, -1, false}, {3, 2, false}, {5, 1, true}, {5, -1, false}, {3, -1, false}};
  for (const auto& s : steps) {
    const auto match = card.CheckCondMatch(s.thrown);
    EXPECT_EQ(match.litIndex, s.lit) << s.thrown;
    EXPECT_EQ(match.isFired, s.fired) << s.thrown;
  }
  EXPECT_TRUE(card.IsDone());  // it fired once and matches nothing more this turn
  EXPECT_TRUE(card.GetDiceNumList().empty());
}

TEST(AttackPlanCardTest, OneThrowOfFiveLightsOnlyOneOfTwoFives) {
  AttackPlanCard card({5, 5});
  EXPECT_FALSE(card.CheckCondMatch(5).isFired);
  EXPECT_TRUE(card.IsLit(0));
  EXPECT_FALSE(card.IsLit(1));
  // The list holds only the dice still waiting for a throw, which is why it is empty once a card
  // has fired.
  EXPECT_THAT(card.GetDiceNumList(), ::testing::ElementsAre(5));
  EXPECT_TRUE(card.CheckCondMatch(5).isFired);
}

TEST(AttackerTurnTest, CoinsForATurn) {
  // The base is 2 coins; a fired card adds 5, a last attack 5, a change 4. The change counts only
  // when the attack is not the last: last and changed together give 7, not 11. The big flag
  // multiplies the sum by five, so 2 + 5 + 5 = 12 becomes 60.
  struct Case {
    bool fired, last, changed, big;
    int koban;
  } cases[] = {
      {false, false, false, false, 2}, {true, false, false, false, 7},  {false, false, true, false, 6},
      {true, false, true, false, 11},  {false, true, false, false, 7},  {false, true, true, false, 7},
      {true, true, true, false, 12},   {false, false, false, true, 10}, {true, true, true, true, 60},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AttackerTurn::CalcDeltaKoban({c.fired, c.last, c.changed, c.big}), c.koban)
        << c.fired << c.last << c.changed << c.big;
  // The last attack is the one that takes the value from above 0 to 0 or below, so both the value
  // before and the value after matter.
  EXPECT_TRUE(AttackerTurn::IsLastAttack(3, 0));
  EXPECT_TRUE(AttackerTurn::IsLastAttack(1, -2));
  EXPECT_FALSE(AttackerTurn::IsLastAttack(0, 0));  // taken before this turn
  EXPECT_FALSE(AttackerTurn::IsLastAttack(9, 1));
}

TEST(AttackerTurnTest, LevelMessage) {
  EXPECT_EQ(AttackerTurn::GetLevelMessage(-1, 7), "");
  // Reaching the first number exactly is enough for the level-up message; above it, the difference
  // is shown, as in 10 - 7 = 3.
  EXPECT_EQ(AttackerTurn::GetLevelMessage(7, 7), "レベルアップ！");
  EXPECT_EQ(AttackerTurn::GetLevelMessage(3, 7), "レベルアップ！");
  EXPECT_EQ(AttackerTurn::GetLevelMessage(10, 7), "レベルアップまであと3");
}

TEST(AttackerTurnTest, TechniqueBonusByCategoryAndLevel) {
  // The bonus holds a percentage first and a fixed amount second. Plans 100, 101, 300 and 302 give
  // the fixed part, 110 and 113 the percentage, the others nothing. The level indexes Params and
  // stops at the last entry, so level 5 reads the same 30 as level 2.
  struct Case {
    int planId, level;
    DamageBonus bonus;
  } cases[] = {
      {100, 0, {0, 10}}, {101, 2, {0, 30}}, {110, 1, {20, 0}}, {113, 5, {30, 0}}, {120, 2, {}},
      {130, 2, {}},      {300, 1, {0, 20}}, {302, 4, {0, 30}}, {310, 2, {}},      {320, 2, {}},
  };
  for (const auto& c : cases) {
    AttackPlanDataItem plan;
    plan.Id = c.planId;
    plan.Params = {10, 20, 30};
    EXPECT_EQ(AttackerTurn::CalcAttackPlanBonus(plan, c.level), c.bonus) << c.planId << " level " << c.level;
  }
}

namespace {

class AttackerTurnWorld : public SiegeWorld {};

}  // namespace

TEST_F(AttackerTurnWorld, RiceForADispatch) {
  AddBusho({40, 21, 4});
  AddBusho({41, 31, 2, 1});
  AddBusho({42, 99, 3});  // its home castle is missing from the data
  // A dispatch within the region costs 1 whatever the rank; from elsewhere it costs 5 per rank, so
  // rank 4 pays 20. A warlord whose castle cannot be found is charged as an outsider: rank 3 pays
  // 15.
  struct Case {
    int bushoId, cost;
    bool canPayWithFive;
  } cases[] = {{1, 1, true}, {5, 1, true}, {40, 20, false}, {41, 10, false}, {42, 15, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(AttackerTurn::CalcKomeCost(Busho(c.bushoId), data, 1), c.cost) << c.bushoId;
    EXPECT_EQ(AttackerTurn::CanPayKome(Busho(c.bushoId), data, 1, 5), c.canPayWithFive) << c.bushoId;
  }
  EXPECT_TRUE(AttackerTurn::CanPayKome(Busho(1), data, 1, 0));  // the own region goes with any rice
  EXPECT_TRUE(AttackerTurn::CanPayKome(Busho(40), data, 1, 20));
  EXPECT_EQ(AttackerTurn::CalcKomeCost(Busho(1), data, 2), 15);  // seen from region 2, castle 11 is help
}

TEST_F(AttackerTurnWorld, DiceCountAndTheCard) {
  // Being listed as tired takes one die off the rank; warlord 5 is not listed and keeps all five.
  const std::vector<int> tired{1, 3};
  EXPECT_EQ(AttackerTurn::GetNbDice(Busho(1), tired), 2);  // rank 3, tired
  EXPECT_EQ(AttackerTurn::GetNbDice(Busho(3), tired), 0);  // rank 1, tired: no die at all
  EXPECT_EQ(AttackerTurn::GetNbDice(Busho(5), tired), 5);

  // Plans 130 and 320 need a focused leader and count as no plan without one; the others do not
  // depend on it.
  struct Case {
    int planId;
    bool focused, noPlan;
  } cases[] = {{130, false, true},  {130, true, false},  {320, false, true}, {320, true, false},
               {120, false, false}, {310, false, false}, {100, false, false}};
  for (const auto& c : cases) {
    // A copy, so the changed plan does not reach the fixture's data.
    auto busho = Busho(1);
    busho.AttackPlanId = c.planId;
    EXPECT_EQ(AttackerTurn::IsNoPlan(busho, c.focused), c.noPlan) << c.planId << " " << c.focused;
  }
}

TEST(AttackPlanTextTest, BannerDescription) {
  AttackPlanDataItem kyoko;
  kyoko.Id = 110;
  kyoko.Params = {10, 15, 20};
  kyoko.Description = "城の残り耐久の{0}%のダメージ、{0}%";
  // Level 1 picks Params[1] and level 4 stops at the last entry, 20. Both placeholders are filled,
  // and the chance of 90 leaves this plan's text unchanged.
  EXPECT_EQ(AttackPlanText::GetBannerDescription(kyoko, 1, AttackPlanText::kNoChance),
            "城の残り耐久の15%のダメージ、15%");
  EXPECT_EQ(AttackPlanText::GetBannerDescription(kyoko, 4, 90), "城の残り耐久の20%のダメージ、20%");
  AttackPlanDataItem hobaku;
  hobaku.Id = 130;
  hobaku.Params = {0, 5, 10};
  hobaku.Description = "捕縛成功率 向かい合う敵の大将を捕らえます。";
  // With a chance given, only the part of the description before the space is kept, followed by
  // the percentage.
  EXPECT_EQ(AttackPlanText::GetBannerDescription(hobaku, 2, 95), "捕縛成功率95%");
  EXPECT_EQ(AttackPlanText::GetBannerDescription(hobaku, 2, AttackPlanText::kNoChance), hobaku.Description);
  EXPECT_EQ(AttackPlanText::FormatParam("no placeholder", 3), "no placeholder");
}
