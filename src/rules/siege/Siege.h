#pragma once
// One siege's state and its referee's rules, without the screen: the castle's
// strength (`hp`) and the defenders' morale, the leader facing the player, the
// warlords dispatched, the days the battle has cost and the coins each attacker
// has earned. The siege screen plays what this decides. Nothing of it is stored
// until the battle ends; the rice is the progress record's battle-mode rice.
//
//   Siege siege(record, data);
//   siege.Open(*castle, scene->Record().GetBattleRepeatCount());  // after OnStartBattle
//   siege.OnDecideAttacker(*busho);                       // the roster dispatched it
//   auto die = siege.ProcDamage(*busho, AttackerTurn::ThrowDice(*busho));
//   siege.StoreKobanDelta(busho->Id, koban);
//   auto next = siege.OnLeaveAttacker(*busho);            // fall, rice out, army spent or go on
//   if (next.next == Siege::kNext::Fall) eval = siege.OnFall(events);
//   else if (next.next != Siege::kNext::Continue) siege.OnFinishBattle(events, next.reasonNum);
#include <map>
#include <vector>

#include "rules/campaign/JoinBushoInfo.h"
#include "rules/siege/DamageRule.h"
#include "rules/siege/SiegeFall.h"

struct AttackPlanDataItem;
struct BushoDataItem;
struct ShiroDataItem;
class CampaignEvents;
class MasterData;
class ProgressRecord;

class Siege {
 public:
  Siege(ProgressRecord& record, const MasterData& data) : record_(record), data_(data) {}

  // The opening: the castle's strength for this army and repeat count, the
  // defending leader and the morale it brings. Draws from the shared generator,
  // after the battle start has reseeded it.
  void Open(const ShiroDataItem& castle, int repeatCount);

  const ShiroDataItem* GetShiro() const { return shiroDataItem; }
  int GetHp() const { return hp; }
  int GetMorale() const { return morale; }
  int GetMoralLevel() const;
  int GetElapsedDaysSum() const { return elapsedDaysSum; }
  int GetPowerScale() const { return powerScale; }  // thousandths

  // --- dispatch ---------------------------------------------------------------------
  void OnDecideAttacker(const BushoDataItem& busho);
  bool IsBushoAttacked(int bushoId) const;
  const std::vector<int>& GetAttackedBushoIdList() const { return attackedBushoIdList; }
  // A blue warlord of the own army is still to be dispatched (otherwise, without
  // reinforcements, the siege advises a fast retreat).
  bool IsBlueBushoLeft() const;

  // --- one die ------------------------------------------------------------------------
  struct DieResult {
    int dice = 0;  // the pips, ten times with the developer switch
    int damage = 0;
    bool isOverkill = false;
    int prevValue = 0;  // the strength (blue) or morale (red) before the die
    int value = 0;      // and after it
    int elapsedDaysSum = 0;
  };
  // Applies one landed die of `busho` with a technique's bonus, if any.
  DieResult ProcDamage(const BushoDataItem& busho, int diceNum, const DamageBonus& bonus = {});
  bool isBigDamage = false;  // developer switch: every die counts ten times

  // --- coins ----------------------------------------------------------------------------
  // One entry per attacker; each warlord attacks at most once per battle.
  void StoreKobanDelta(int bushoId, int deltaKoban);
  const std::map<int, int>& GetKobanDeltaDic() const { return kobanDeltaDic; }

  // --- after each attacker -----------------------------------------------------------------
  enum class kNext { Fall, KomeOut, ArmySpent, Continue };
  struct LeaveDecision {
    kNext next = kNext::Continue;
    int reasonNum = 0;                              // OnFinishBattle's reason when the battle ends
    const BushoDataItem* withdrawnBusho = nullptr;  // the leader whose turns ran out
  };
  // The attacker joins the tired list; then the first that applies: the castle
  // has fallen (reason 0), the rice is gone (1), every warlord of the own army has
  // attacked (2), or the siege goes on and the leader's countdown runs.
  LeaveDecision OnLeaveAttacker(const BushoDataItem& busho);
  const std::vector<int>& GetTiredBushoList() const { return tiredBushoList; }

  // --- the end of the battle -------------------------------------------------------------------
  // Adds the battle's days to the campaign and each attacker's coins to its total,
  // then ends the battle with `reasonNum`; all of it reaches the save file at once.
  void OnFinishBattle(CampaignEvents& events, int reasonNum);
  // The castle has fallen: the battle ends (reason 0), the castle is recorded as
  // owned with this battle's tired warlords, the promised warlords join in order,
  // and one warlord of the region enters service. Returns the evaluation the
  // map's occupation sequence shows.
  SiegeFall::Eval OnFall(CampaignEvents& events);

  // --- the leader facing the player -----------------------------------------------------------
  bool IsFocusedBusho() const { return focusBushoDataItem != nullptr; }
  const BushoDataItem* GetFocusedBusho() const { return focusBushoDataItem; }
  int GetFocusBushoTurnCount() const { return focusBushoTurnCount; }
  // A taunt or rumour draws a new leader out of the castle; it replaces the one
  // facing the player. Null, with the leader unchanged, when nobody can come out.
  const BushoDataItem* FocusBusho(const BushoDataItem& attacker);
  // A capture or recruit attempt is decided: a leader who gives in is promised to
  // join when the castle falls; either way the leader leaves. Returns its line.
  const char* UnfocusBusho(bool isSuccess, bool isBluePlan);
  bool ContainsWillJoinBushoList(int bushoId) const;
  const std::vector<JoinBushoInfo>& GetWillJoinBushoList() const { return willJoinBushoList; }
  // The chance in percent that `attacker`'s technique wins the leader; 0 with none.
  int GetHikinukiProb(const BushoDataItem& attacker, const AttackPlanDataItem& plan) const;
  // A warlord's level from the coins it has gathered (KobanBook), as this siege deals it.
  int CalcLevel(int bushoId) const;

 private:
  bool IsArmySpent() const;
  void SetFocus(const BushoDataItem* busho, int turnCount);

  ProgressRecord& record_;
  const MasterData& data_;

  const ShiroDataItem* shiroDataItem = nullptr;
  int hp = 0;
  int morale = 0;
  int powerScale = 0;
  const BushoDataItem* focusBushoDataItem = nullptr;
  int focusBushoTurnCount = 0;
  std::vector<int> attackedBushoIdList;
  std::vector<JoinBushoInfo> willJoinBushoList;
  std::vector<int> tiredBushoList;
  std::map<int, int> kobanDeltaDic;
  int elapsedDaysSum = 0;
};
