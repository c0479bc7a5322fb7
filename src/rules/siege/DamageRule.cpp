/*
 * Converts one die into days and damage by pure arithmetic; the caller applies the results and
 * decides whether the die is an overkill.
 */
#include "rules/siege/DamageRule.h"

#include <algorithm>

#include "data/GameConstants.h"
#include "rules/siege/MoraleLevel.h"

namespace {

int LevelPoint(int level) { return level > 2 ? 1 : 0; }

// A negative fixed amount counts as 0, so a bonus cannot weaken a die.
int FixedBonus(const DamageBonus& bonus) { return std::max(0, bonus.add); }

}  // namespace

int DamageRule::CalcElapsedDays(int elapsedDaysSum, int dice, const Attacker& attacker, bool isOverkill) {
  if (isOverkill) {
    const int perPip = GameConstants::ELAPSED_DAYS_SUB_SCALE + (attacker.level > 4 ? 1 : 0);
    return std::max(0, elapsedDaysSum - dice * perPip);
  }
  const int scale = attacker.isBlue ? GameConstants::ELAPSED_DAYS_ADD_SCALE_BLUE
                                    : GameConstants::ELAPSED_DAYS_ADD_SCALE_RED;
  // Both savings stack: level 4 with a complete castle costs two days less per pip.
  const int perPip = scale - (attacker.level > 3 ? 1 : 0) - (attacker.isTrueComplete ? 1 : 0);
  return elapsedDaysSum + dice * perPip;
}

int DamageRule::CalcBlueDamage(int dice, int level, int moralLevel, int hp, const DamageBonus& bonus) {
  // Morale scales the pips alone: a 5 at morale level 3 and attacker level 3 gives 5 / 2 + 1 = 3.
  int damage = MoraleLevel::ScaleBlueDice(dice, moralLevel) + LevelPoint(level);
  // Whole percents, so 70 % of 10 is 7 and not a float's 6.99.
  if (bonus.ratePercent > 0)
    damage += std::max(static_cast<int>(static_cast<long long>(hp) * bonus.ratePercent / 100), 1);
  return damage + FixedBonus(bonus);
}

int DamageRule::CalcRedDamage(int dice, int level, const DamageBonus& bonus) {
  return dice + LevelPoint(level) + FixedBonus(bonus);
}
