#pragma once
// The rules of one attacker's turn: the rice a dispatch costs, the dice the
// warlord throws, whether it gets a technique card, what a fired technique adds
// to its die, and the coins the turn earns.
#include <string>
#include <vector>

#include "rules/siege/DamageRule.h"

struct AttackPlanDataItem;
struct BushoDataItem;
class MasterData;

class AttackerTurn {
 public:
  static constexpr int kThirdThrowParam = 150;  // Params[0] from which a die is the best of three

  // The warlord's home castle lies in region `areaId` (a home castle missing from
  // the master data counts as elsewhere, logged).
  static bool IsLocalBusho(const BushoDataItem& busho, const MasterData& data, int areaId);
  // 1 rice for the own region's warlords; Rank x FRIEND_ARMY_KOME_SCALE for help
  // from another region.
  static int CalcKomeCost(const BushoDataItem& busho, const MasterData& data, int areaId);
  // The roster's check before a dispatch: help from another region needs its full
  // cost; the own region's warlords go with any rice.
  static bool CanPayKome(const BushoDataItem& busho, const MasterData& data, int areaId, int kome);

  // One die per star of the current rank: one less while the warlord is tired.
  static int GetNbDice(const BushoDataItem& busho, const std::vector<int>& tiredBushoList);
  // 2, or 3 when Params[0] is at least kThirdThrowParam.
  static int GetNbThrow(const BushoDataItem& busho);
  // One die: the largest of GetNbThrow throws of 1 to 6 from the shared generator.
  static int ThrowDice(const BushoDataItem& busho);

  // No card this turn: a capture or recruit technique while no leader faces the
  // player (the roster then greys the technique's name).
  static bool IsNoPlan(const BushoDataItem& busho, bool isFocusedBusho);
  // What a fired technique adds to its completing die, with the attacker's level
  // capped at 2: a fixed amount (FUSA, RYUGEN), a percent of the castle's strength
  // (KYOKO), or nothing (the techniques that act on the leader).
  static DamageBonus CalcAttackPlanBonus(const AttackPlanDataItem& plan, int level);

  struct KobanFactors {
    bool isAttackPlanFired = false;
    bool isLastAttack = false;  // this turn took the castle
    bool isChangedMoralLevel = false;
    bool isBigKoban = false;  // the developer switch
  };
  // 2 for the attack, 5 more for a fired technique, then 5 for the taking blow or
  // else 4 for a change of morale level; five times that with the developer switch.
  static int CalcDeltaKoban(const KobanFactors& factors);
  // The line under the coins: "レベルアップ！" when the turn's coins reach the next
  // level, "レベルアップまであと{0}" with what is still missing, nothing at the top
  // level (`need` -1). `need` is counted before this battle's coins are stored.
  static std::string GetLevelMessage(int need, int deltaKoban);
  // The turn took the castle: the strength stood before it and is gone after it.
  static bool IsLastAttack(int prevHp, int hp) { return prevHp >= 1 && hp <= 0; }
};
