#pragma once
// Winning over the castle's defenders. A blue capture technique (HOBAKU) or a red
// recruit technique (HIKINUKI) may take the leader facing the player; a blue
// taunt (CHOHATSU) or a red rumour (RIKAN) draws a new leader out of the castle.
#include <vector>

#include "rules/campaign/JoinBushoInfo.h"

struct AttackPlanDataItem;
struct BushoDataItem;
class MasterData;

class RecruitCapture {
 public:
  static constexpr int kFocusTurnCount = 3;  // a drawn-out leader faces this turn and the next two
  static constexpr int kNbFocusTop = 5;      // drawn from this many of the best candidates

  // The chance in percent by the target's rank: 3 -> 85, 4 -> 80, 5 -> 75, else 90.
  static int GetBaseProb(int targetRank);
  // The base chance, 10 less against a leader of the attacker's own type, plus the
  // technique's parameter at the attacker's level (capped at 2); at most 100.
  static int GetHikinukiProb(const BushoDataItem& attacker, int attackerLevel, const AttackPlanDataItem& plan,
                             const BushoDataItem& target);
  // The attempt: a draw in [0, 100) from the shared generator below `prob`.
  static bool TryHikinuki(int prob);
  // Why a leader who gave in joins: capture for a blue technique, recruit for a red one.
  static JoinBushoInfo::kReason GetJoinReason(bool isBluePlan);

  // The leader drawn out by `attacker`: one of the strongest warlords of castle
  // `shiroId` of the attacker's type (rank 3 or more, else 2 or more) that is
  // neither in the army `bushoList` nor promised to join (`willJoinBushoIds`).
  // Null, logged, when there is none.
  static const BushoDataItem* ChooseFocusBusho(const MasterData& data, int shiroId,
                                               const BushoDataItem& attacker,
                                               const std::vector<int>& bushoList,
                                               const std::vector<int>& willJoinBushoIds);
};
