// Rules the master records carry themselves: techniques, names, dice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "data/AttackPlanDataItem.h"
#include "data/BushoDataItem.h"
#include "engine/core/Random.h"

// Fills warlord and technique records by hand, with no master data loaded, and checks what their
// methods derive from the fields. The warlord tests cover the technique id, its display name, the
// family name and the rank; the technique tests cover id ranges, level parameters and dice. Each
// test builds its own records. The shared random generator is the one state that outlives a test,
// so the dice test seeds it first.
TEST(BushoDataItem, DefaultTechniqueFollowsTypeRankAndRemainder) {
  struct Case {
    int icon, rank, id, ofs, explicitId, expected;
  };
  // Worked through for {0, 4, 2, 2, 0, 111}: a = Id + AttackPlanIdOfs = 4, 4 % 3 is 1, and rank 4
  // turns 110 into 111. The step to the high-rank technique lies between ranks 2 and 3.
  const Case cases[] = {
      {0, 3, 5, 0, 0, 130},                            // blue, a % 3 == 2, high rank
      {0, 2, 5, 0, 0, 120},                            // the same, rank 2
      {0, 1, 4, 0, 0, 110},                            // a % 3 == 1
      {0, 4, 2, 2, 0, 111},   {0, 2, 3, 0, 0, 100},    // a % 3 == 0
      {0, 5, 6, 0, 0, 101},   {0, 2, -1, 0, 0, 100},   // negative remainder counts as "otherwise"
      {0, 3, 0, -2, 0, 101},                           // a = -2: remainder -2, not 1
      {1, 1, 3, 0, 0, 310},                            // red, a % 2 == 1
      {1, 3, 1, 2, 0, 320},   {1, 2, 4, 0, 0, 300},    // red, even
      {1, 3, 0, -3, 0, 301},                           // red, a = -3: remainder -1
      {1, 1, 0, -3, 0, 300},  {0, 3, 5, 0, 112, 112},  // an explicit technique wins
      {1, 5, 1, 0, 302, 302}, {0, 3, 5, 0, -1, 130},   // only above 0 does it count
  };
  for (const auto& c : cases) {
    BushoDataItem busho;
    busho.Icon = c.icon;
    busho.Rank = c.rank;
    busho.Id = c.id;
    busho.AttackPlanIdOfs = c.ofs;
    busho.AttackPlanId = c.explicitId;
    EXPECT_EQ(busho.GetAttackPlanId(), c.expected) << c.icon << " " << c.rank << " " << c.id + c.ofs;
    // Integer division drops the last digit: 110 and 111 share category 11, while 120 and 130
    // differ.
    EXPECT_EQ(busho.GetAttackPlanCategory(), c.expected / 10);
  }
}

// The record's own technique name wins over the one passed in; the text "NA" counts as having none
// and lets the argument through.
TEST(BushoDataItem, TechniqueNameGetsOnePlusPerLevelAtMostTwo) {
  BushoDataItem own;
  own.AttackPlanName = "車懸り";
  BushoDataItem na;
  na.AttackPlanName = "NA";
  const std::array<const char*, 5> ownNames = {"車懸り", "車懸り+", "車懸り++", "車懸り++", "車懸り++"};
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(own.GetAttackPlanName("強攻", level), ownNames[static_cast<size_t>(level)]);
    EXPECT_EQ(na.GetAttackPlanName("強攻", level), std::string("強攻") + (level == 0   ? ""
                                                                          : level == 1 ? "+"
                                                                                       : "++"));
  }
}

TEST(BushoDataItem, FamilyNameAndCurrentRank) {
  BushoDataItem busho;
  busho.Name = "伊達 政宗";
  busho.Rank = 4;
  EXPECT_EQ(busho.GetFamilyName(), "伊達");
  busho.Name = "一人";
  EXPECT_EQ(busho.GetFamilyName(), "一人");
  EXPECT_EQ(busho.GetCurrentRank(false), 4);
  EXPECT_EQ(busho.GetCurrentRank(true), 3);
}

TEST(AttackPlanDataItem, CategoriesAndColours) {
  struct Case {
    int id;
    bool blue, hobakuOrHikinuki, chohatsuOrRikan;
  };
  // The rows sit on both ends of the ranges: 120 to 129 and 130 to 139 for blue, 310 to 319 and
  // 320 to 329 for red, with 300 as the first id that is not blue.
  const Case cases[] = {{100, true, false, false}, {120, true, false, true},   {129, true, false, true},
                        {130, true, true, false},  {139, true, true, false},   {140, true, false, false},
                        {299, true, false, false}, {300, false, false, false}, {310, false, false, true},
                        {319, false, false, true}, {320, false, true, false},  {329, false, true, false},
                        {330, false, false, false}};
  for (const auto& c : cases) {
    AttackPlanDataItem plan;
    plan.Id = c.id;
    EXPECT_EQ(plan.IsBluePlan(), c.blue) << c.id;
    EXPECT_EQ(plan.EqualsCategoryHobakuOrHikinuki(), c.hobakuOrHikinuki) << c.id;
    EXPECT_EQ(plan.EqualsCategoryChohatsuOrRikan(), c.chohatsuOrRikan) << c.id;
    EXPECT_EQ(plan.GetCategory(), c.id / 10);
  }
}

TEST(AttackPlanDataItem, ParamsByLevelCappedAtTwo) {
  AttackPlanDataItem plan;
  plan.Params = {5, 7, 9};
  EXPECT_EQ(plan.GetParam(0), 5);
  EXPECT_EQ(plan.GetParam(1), 7);
  EXPECT_EQ(plan.GetParam(2), 9);
  EXPECT_EQ(plan.GetParam(5), 9);
  plan.Params = {5};
  EXPECT_EQ(plan.GetParam(2), 0);  // short data never reads past its end
}

TEST(AttackPlanDataItem, DiceAreTheLargerOfTwoDrawsInThreeToSix) {
  eng::Random::Shared().Seed(99);
  // Indexed by the face itself, so slots 0 to 2 stay unused. The ASSERTs below end the test before
  // a face above 6 could write past the end.
  std::array<int, 7> counts{};
  constexpr int kDraws = 64000;
  for (int i = 0; i < kDraws; ++i) {
    const int n = AttackPlanDataItem::DrawDiceNum();
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 6);
    ++counts[static_cast<size_t>(n)];
  }
  // 1/16, 3/16, 5/16, 7/16, each within a few standard deviations.
  const double expected[] = {1, 3, 5, 7};
  // Two draws of four faces have 16 outcomes; the larger is 6 in 7 of them, so face 6 is expected
  // at 0.4375.
  for (int face = 3; face <= 6; ++face)
    EXPECT_NEAR(counts[static_cast<size_t>(face)] / static_cast<double>(kDraws), expected[face - 3] / 16,
                0.01)
        << face;

  AttackPlanDataItem plan;
  plan.NbDice = 3;
  // Five old dice against NbDice = 3: the list has to be replaced, not added to.
  plan.DiceNums = {0, 0, 0, 0, 0};
  plan.SetDiceNums();
  EXPECT_EQ(plan.DiceNums.size(), 3u);
  // The cut falls at the first zero, so the 6 behind it goes too.
  plan.DiceNums = {4, 5, 0, 6};
  plan.CutDiceNumsAtZero();
  EXPECT_THAT(plan.DiceNums, ::testing::ElementsAre(4, 5));
}
