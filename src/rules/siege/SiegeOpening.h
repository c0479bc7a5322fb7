#pragma once
// How a siege begins: the castle's strength and the defending leader who faces the
// player first, with the defenders' morale that leader brings.
//
// A small army meets a weaker castle: the strength is scaled by `powerScale`,
// 0.4 plus 0.075 per warlord of the army, up to 1 (eight warlords), plus one per
// repeated start of the same battle. The scale is kept in thousandths so that
// eight warlords reach exactly 1.
#include <string>
#include <vector>

struct BushoDataItem;
class MasterData;

class SiegeOpening {
 public:
  static constexpr int kFullScale = 1000;  // powerScale 1, in thousandths
  static constexpr int kSmallArmy = 5;     // an army this small meets a rank 2 leader
  static constexpr int kSmallArmyLeaderRank = 2;
  static constexpr int kLeaderTurnCount = 2;  // attacker turns the opening leader stays
  static constexpr int kMoralePerRank = 20;

  // powerScale in thousandths for an army of `nbBusho` warlords.
  static int CalcPowerScale(int nbBusho);
  // "0.475", "1": the scale as the log shows it.
  static std::string FormatPowerScale(int powerScale);
  // trunc(Power x powerScale) + the battle's repeat count.
  static int CalcHp(int power, int powerScale, int repeatCount);
  // How far down the army's ranks the leader's rank is drawn: 10, or 5 from the
  // third start of the same battle on.
  static int GetRankCond(int repeatCount);

  // The defending leader of castle `shiroId` against the army `bushoList` (ids):
  // a castle warlord of a rank drawn from the army's best, or, when the army is
  // at full scale or the castle has none of that rank, one from the fallback list
  // (every castle warlord, and one more of each rank 2 to 5 it has). Null only for
  // a castle without warlords (logged). Draws from the shared generator.
  static const BushoDataItem* ChooseLeader(const MasterData& data, int shiroId,
                                           const std::vector<int>& bushoList, int repeatCount,
                                           int powerScale);
  // The defenders' morale under `leader`: 20 per rank star.
  static int CalcMorale(const BushoDataItem& leader);

 private:
  static int DrawTargetRank(const MasterData& data, const std::vector<int>& bushoList, int repeatCount);
  static std::vector<const BushoDataItem*> FallbackCandidates(
      const std::vector<const BushoDataItem*>& castle);
};
