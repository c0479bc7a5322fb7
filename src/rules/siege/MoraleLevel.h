#pragma once
// The defenders' morale in four levels. Low morale multiplies what blue dice do to
// the castle: level 3 (67 and above) halves it, level 2 (34 to 66) leaves it,
// level 1 (1 to 33) doubles it, level 0 (nothing left) makes it four times.
class MoraleLevel {
 public:
  static int GetMoralLevel(int morale);
  // The multiplier label of the siege's morale balloon.
  static const char* GetLabel(int moralLevel);
  // A blue die's pips after the morale multiplier (halving drops the remainder).
  static int ScaleBlueDice(int dice, int moralLevel);
};
