#pragma once
// What the defending leader says, by the leader's gender (0 male, 1 female).
class LeaderLines {
 public:
  static constexpr const char* kSilent = "---";  // the balloon once the leader has gone

  // The opening leader steps forward.
  static const char* GetChallengeLine(int gender);
  // A leader drawn out of the castle, toward a red (rumour) or blue (taunt) attacker.
  static const char* GetDrawnOutLine(int gender, bool isRedAttacker);
  // The leader's turns are over and it withdraws.
  static const char* GetWithdrawLine(int gender);
  // A capture (blue technique) or recruit (red technique) attempt has been decided.
  static const char* GetUnfocusLine(int gender, bool isSuccess, bool isBluePlan);
};
