#pragma once
// What one landed die does: the days it costs the battle and the damage it deals.
// Blue dice batter the castle's strength, red dice lower the defenders' morale.
// The attacker's level softens the days (level 4: one day less per pip while the
// castle stands; level 5: one more day back per pip after the overkill) and adds a
// point of damage (level 3 on); a truly complete home castle saves one more day
// per pip.

// A technique's bonus on the die that completes it: a whole percent of the
// castle's remaining strength (at least 1 when any) and a fixed amount.
struct DamageBonus {
  int ratePercent = 0;
  int add = 0;
  bool operator==(const DamageBonus&) const = default;
};

class DamageRule {
 public:
  struct Attacker {
    bool isBlue = true;
    int level = 0;
    bool isTrueComplete = false;  // every warlord of its home castle at the top level
  };
  // The battle's days after the die. On an overkill (nothing left to take: the
  // strength for blue dice, the morale for red ones) the die gives days back,
  // never below 0.
  static int CalcElapsedDays(int elapsedDaysSum, int dice, const Attacker& attacker, bool isOverkill);
  // Damage to the castle's strength: the morale multiplier, then the level point,
  // the rate bonus on `hp` and the fixed bonus.
  static int CalcBlueDamage(int dice, int level, int moralLevel, int hp, const DamageBonus& bonus);
  // Damage to the morale; a red die has no rate bonus.
  static int CalcRedDamage(int dice, int level, const DamageBonus& bonus);
};
