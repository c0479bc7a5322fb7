/*
 * Maps a morale value to its level and a level to its label and multiplier; the default cases
 * treat unexpected levels like level 0.
 */
#include "rules/siege/MoraleLevel.h"

int MoraleLevel::GetMoralLevel(int morale) {
  if (morale >= 67) return 3;
  if (morale >= 34) return 2;
  if (morale >= 1) return 1;
  return 0;
}

const char* MoraleLevel::GetLabel(int moralLevel) {
  switch (moralLevel) {
    case 3:
      return "<color=#C80000>半減</color>";
    case 2:
      return "<size=32>等倍</size>";
    case 1:
      return "<color=#0000C8>倍増</color>";
    default:
      return "<color=#0000C8>４倍</color>";
  }
}

int MoraleLevel::ScaleBlueDice(int dice, int moralLevel) {
  switch (moralLevel) {
    case 3:
      // Integer division: a 5 becomes 2 and a 1 becomes 0.
      return dice / 2;
    case 2:
      return dice;
    case 1:
      return dice * 2;
    default:
      return dice * 4;
  }
}
