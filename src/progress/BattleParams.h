#pragma once
// Battle mode: between the start and the end of a battle the rice and the elapsed
// days live here, in memory, and the save store keeps the values from before the
// battle. A battle left unfinished therefore starts again from the same state.
struct BattleParams {
  bool isUseBattleParrams = false;
  int bpKome = 0;
  int bpDays = 0;
};
