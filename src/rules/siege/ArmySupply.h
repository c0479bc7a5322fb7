#pragma once
// The army panel's counters during a siege: the rice left and the days the battle
// has cost, and the rice the technique-dice change (henge) needs.
#include <string>

struct BushoDataItem;

class ArmySupply {
 public:
  // "{0}軍" with the first word of the daimyo's name.
  static std::string GetArmyName(const BushoDataItem& daimyo);
  // The rice is at the warning level (KOME_RED or less): drawn in the red colour.
  static bool IsKomeRed(int kome);
  // The step that crosses into the warning level, which starts the counter's
  // endless shaking; a counter already there does not start it again.
  static bool IsKomeTurningRed(int prevKome, int kome);
  // "{0}日" in blue up to EVAL_S_TH, plain up to EVAL_A_TH, red above.
  static std::string FormatElapsedDays(int days);
  // The henge discards two technique dice for HENGE_RATE rice.
  static bool CanHenge(int kome);
};
