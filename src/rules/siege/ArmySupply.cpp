/*
 * Stateless threshold checks against GameConstants, plus the rich-text strings the panel shows;
 * the rice and day counts are passed in by the caller.
 */
#include "rules/siege/ArmySupply.h"

#include "data/BushoDataItem.h"
#include "data/GameConstants.h"

std::string ArmySupply::GetArmyName(const BushoDataItem& daimyo) { return daimyo.GetFamilyName() + "軍"; }

bool ArmySupply::IsKomeRed(int kome) { return kome <= GameConstants::KOME_RED; }

bool ArmySupply::IsKomeTurningRed(int prevKome, int kome) { return !IsKomeRed(prevKome) && IsKomeRed(kome); }

std::string ArmySupply::FormatElapsedDays(int days) {
  const std::string number = std::to_string(days);
  // Both limits are inclusive, and the suffix stays outside the colour tag, so the number alone is
  // tinted.
  if (days <= GameConstants::EVAL_S_TH) return "<color=#0000C8>" + number + "</color>日";
  if (days <= GameConstants::EVAL_A_TH) return number + "日";
  return "<color=#C80000>" + number + "</color>日";
}

bool ArmySupply::CanHenge(int kome) { return kome >= GameConstants::HENGE_RATE; }
