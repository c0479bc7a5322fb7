// One landed die: the morale multiplier of blue dice, the level and true-completion
// modifiers of the days, the bonuses, and the days given back after the overkill.
#include <gtest/gtest.h>

#include "progress/KobanBook.h"
#include "rules/siege/DamageRule.h"
#include "rules/siege/MoraleLevel.h"
#include "rules/siege/Siege.h"
#include "rules/siege/SiegeWorld.h"

TEST(DamageRuleTest, BlueDiceByMorale) {
  // In each row, level is the attacker's level and label the morale step. Morale 0 or less
  // multiplies a blue die by 4, 1 to 33 by 2, 34 to 66 by 1, and from 67 it is halved and rounded
  // down, so a 3 gives 12, 6, 3 and 1.
  struct Case {
    int morale, dice, level, label, damage;
  } cases[] = {
      {0, 3, 0, 0, 12},
      {1, 3, 0, 1, 6},
      {33, 3, 0, 1, 6},
      {34, 3, 0, 2, 3},
      {66, 3, 0, 2, 3},
      {67, 3, 0, 3, 1},
      {100, 6, 0, 3, 3},
      {67, 1, 0, 3, 0},  // a halved 1 does nothing before the level
                         // point...
      {67, 1, 3, 3, 1},  // ...and 1 with it
      {-5, 2, 0, 0, 8},
  };
  for (const auto& c : cases) {
    const int level = MoraleLevel::GetMoralLevel(c.morale);
    EXPECT_EQ(level, c.label) << c.morale;
    EXPECT_EQ(DamageRule::CalcBlueDamage(c.dice, c.level, level, 50, {}), c.damage)
        << c.morale << " " << c.dice;
  }
  EXPECT_STREQ(MoraleLevel::GetLabel(3), "<color=#C80000>半減</color>");
  EXPECT_STREQ(MoraleLevel::GetLabel(2), "<size=32>等倍</size>");
  EXPECT_STREQ(MoraleLevel::GetLabel(1), "<color=#0000C8>倍増</color>");
  EXPECT_STREQ(MoraleLevel::GetLabel(0), "<color=#0000C8>４倍</color>");
}

TEST(DamageRuleTest, BonusesAndTheLevelPoint) {
  // The percentage is taken from the hp and rounded down: 30 % of 37 is 11.1, so 4 + 11 = 15. A
  // share below 1 still counts as 1, as with 10 % of 2.
  struct Case {
    const char* what;
    bool isBlue;
    int dice, level, hp;
    DamageBonus bonus;
    int damage;
  } cases[] = {
      {"plain blue", true, 4, 2, 50, {}, 4},
      {"level 3 adds a point", true, 4, 3, 50, {}, 5},
      {"plain red", false, 4, 2, 50, {}, 4},
      {"red level 3", false, 4, 5, 50, {}, 5},
      {"fixed bonus", true, 4, 0, 50, {0, 3}, 7},
      {"red fixed bonus", false, 4, 0, 50, {0, 3}, 7},
      {"30 % of 37", true, 4, 0, 37, {30, 0}, 15},
      {"70 % of 10 is 7", true, 4, 0, 10, {70, 0}, 11},
      {"the rate gives at least 1", true, 4, 0, 2, {10, 0}, 5},
      {"red ignores the rate", false, 4, 0, 50, {30, 0}, 4},
      {"a negative fixed bonus is ignored", true, 4, 0, 50, {0, -3}, 4},
  };
  for (const auto& c : cases) {
    // Morale step 2 leaves the die as it is, so only level and bonus show in the result. The red
    // rule gets no hp, hence no percentage.
    const int damage = c.isBlue ? DamageRule::CalcBlueDamage(c.dice, c.level, 2, c.hp, c.bonus)
                                : DamageRule::CalcRedDamage(c.dice, c.level, c.bonus);
    EXPECT_EQ(damage, c.damage) << c.what;
  }
}

TEST(DamageRuleTest, DaysByLevelTrueCompletionAndOverkill) {
  // A blue pip costs 5 days and a red one 4. Level 4 or higher takes off one day per pip and true
  // completion another, so blue with both gives 10 + 3 * 3 = 19. Overkill subtracts instead: 2
  // days per pip, 3 at level 5, for either colour and regardless of true completion.
  struct Case {
    const char* what;
    bool isBlue;
    int level;
    bool isTrueComplete, isOverkill;
    int days;  // after a die of 3 on 10 days
  } cases[] = {
      {"blue", true, 0, false, false, 25},
      {"blue level 3: no change", true, 3, false, false, 25},
      {"blue level 4: a day less per pip", true, 4, false, false, 22},
      {"blue level 4, true completion", true, 4, true, false, 19},
      {"blue true completion", true, 0, true, false, 22},
      {"red", false, 0, false, false, 22},
      {"red level 4", false, 4, false, false, 19},
      {"red level 5, true completion", false, 5, true, false, 16},
      {"blue overkill", true, 0, false, true, 4},
      {"blue overkill, level 4", true, 4, true, true, 4},
      {"blue overkill, level 5", true, 5, false, true, 1},
      {"red overkill", false, 0, false, true, 4},
      {"red overkill, level 5", false, 5, false, true, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DamageRule::CalcElapsedDays(10, 3, {c.isBlue, c.level, c.isTrueComplete}, c.isOverkill), c.days)
        << c.what;
  // 4 - 3 * 3 would be -5.
  EXPECT_EQ(DamageRule::CalcElapsedDays(4, 3, {true, 5, false}, true), 0);  // never below 0
}

namespace {

class SiegeDamageTest : public SiegeWorld {
 protected:
  void SetUp() override {
    SiegeWorld::SetUp();
    eng::Random::Shared().Seed(7);
  }
  Siege siege{record, data};
};

}  // namespace

TEST_F(SiegeDamageTest, RedDiceLowerMoraleAndThenBlueDiceHitHarder) {
  SetBusho({{1, 11, 3}, {2, 11, 2, 1}, {30, 12, 5}});  // castle 12 has one leader: rank 5, morale 100
  Army({1, 2});
  siege.Open(Shiro(12), 1);
  EXPECT_EQ(siege.GetHp(), 100 * 550 / 1000 + 1);  // two warlords: scale 0.55, plus the repeat count
  ASSERT_EQ(siege.GetFocusedBusho(), &Busho(30));
  EXPECT_EQ(siege.GetMorale(), 100);

  auto die = siege.ProcDamage(Busho(1), 5);  // halved at morale 100
  EXPECT_EQ(die.damage, 2);
  // For a blue die, value and prevValue are the castle's hp: 5 halved is 2, so 56 drops to 54. The
  // five pips still cost the full 25 days, since the halving touches only the damage.
  EXPECT_EQ(die.prevValue, 56);
  EXPECT_EQ(die.value, 54);
  EXPECT_EQ(die.elapsedDaysSum, 25);

  die = siege.ProcDamage(Busho(2), 6);
  // For a red die, value is the morale instead: 100 - 6 = 94, and the castle's hp stays at 54.
  EXPECT_EQ(die.value, 94);
  EXPECT_EQ(siege.GetHp(), 54);
  EXPECT_EQ(die.elapsedDaysSum, 25 + 24);
  while (die.value > 0) die = siege.ProcDamage(Busho(2), 6);
  EXPECT_EQ(siege.GetMorale(), 0);  // 4, less 6: never below 0
  // At morale 0 the same 5 that did 2 damage above now does 5 * 4 = 20.
  EXPECT_EQ(siege.ProcDamage(Busho(1), 5).damage, 20);
}

TEST_F(SiegeDamageTest, OverkillDiceGiveDaysBack) {
  SetBusho({{1, 11, 3}, {2, 11, 2, 1}, {30, 12, 1}});  // morale 20
  Army({1, 2});
  siege.Open(Shiro(12), 1);
  while (siege.GetHp() > 0) siege.ProcDamage(Busho(1), 6);
  // Read only after the castle has fallen, so the difference below comes from the overkill die
  // alone: 4 pips at 2 days each.
  const int days = siege.GetElapsedDaysSum();
  auto die = siege.ProcDamage(Busho(1), 4);  // the castle has fallen already
  EXPECT_TRUE(die.isOverkill);
  EXPECT_EQ(die.elapsedDaysSum, days - 8);
  EXPECT_EQ(siege.GetHp(), 0);

  die = siege.ProcDamage(Busho(2), 6);  // 20 -> 14
  // Overkill is judged by colour: with the castle at 0 but morale still at 20, a red die is an
  // ordinary one and costs 6 * 4 = 24 days.
  EXPECT_FALSE(die.isOverkill);
  EXPECT_EQ(siege.GetElapsedDaysSum(), days - 8 + 24);
  while (die.value > 0) die = siege.ProcDamage(Busho(2), 6);
  const int beforeRedOverkill = siege.GetElapsedDaysSum();
  die = siege.ProcDamage(Busho(2), 5);
  EXPECT_TRUE(die.isOverkill);
  // Morale is now used up too, so the red 5 returns 5 * 2 = 10 days.
  EXPECT_EQ(die.elapsedDaysSum, beforeRedOverkill - 10);
}

TEST_F(SiegeDamageTest, TheAttackersLevelAndHomeCastleComeFromTheRecord) {
  // Warlord 5 (rank 5) is the only warlord of castle 13: at its top level the castle is truly complete.
  SetBusho({{1, 11, 3}, {5, 13, 5}, {30, 12, 2}});
  Army({1, 5});
  siege.Open(Shiro(12), 1);
  KobanBook book(record, data);
  struct Case {
    int koban, daysPerPip, damageOfThree;
  } cases[] = {{0, 5, 3}, {200, 5, 4}, {300, 4, 4}, {500, 3, 4}};  // level 0, 3, 4 and 5 (true completion)
  int coins = 0;
  for (const auto& c : cases) {
    // The cases give totals while AddKoban adds to what is there, so only the difference is
    // passed: 300 - 200 = 100 for the third row.
    book.AddKoban(5, c.koban - coins);
    coins = c.koban;
    const int before = siege.GetElapsedDaysSum();
    // The castle has to outlast all four dice, 3 + 4 + 4 + 4 = 15 damage, because an overkill die
    // would give days back and upset the days per pip.
    const auto die = siege.ProcDamage(Busho(5), 3);
    EXPECT_EQ(die.elapsedDaysSum - before, 3 * c.daysPerPip) << c.koban;
    EXPECT_EQ(die.damage, c.damageOfThree) << c.koban;  // morale 40: blue dice unchanged
  }
}

TEST_F(SiegeDamageTest, TheDeveloperSwitchMakesEveryDieTenTimes) {
  Army({1, 2});
  siege.Open(Shiro(12), 1);
  siege.isBigDamage = true;
  const auto die = siege.ProcDamage(Busho(2), 2);
  // The multiplied die is what gets reported and what the days are charged on: 20 red pips at 4
  // days make 80.
  EXPECT_EQ(die.dice, 20);
  EXPECT_EQ(die.elapsedDaysSum, 80);
}
