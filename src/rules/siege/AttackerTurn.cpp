/*
 * Computes the numbers and yes/no answers of a turn from the warlord's record, the master data and
 * GameConstants, and keeps no state of its own. Cost and affordability both rest on the
 * home-region test, while the dice count depends on the caller's list of tired warlords. ThrowDice
 * alone draws from the shared generator, so its calls affect later draws elsewhere.
 */
#include "rules/siege/AttackerTurn.h"

#include <algorithm>
#include <string>

#include "data/AttackPlanDataItem.h"
#include "data/BushoDataItem.h"
#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/siege/BushoPick.h"

bool AttackerTurn::IsLocalBusho(const BushoDataItem& busho, const MasterData& data, int areaId) {
  const auto* shiro = data.GetShiroDataItem(busho.ShiroId);
  if (!shiro) {
    eng::Log::Warning("warlord " + std::to_string(busho.Id) + " has no home castle " +
                      std::to_string(busho.ShiroId));
    return false;
  }
  return shiro->AreaId == areaId;
}

int AttackerTurn::CalcKomeCost(const BushoDataItem& busho, const MasterData& data, int areaId) {
  return IsLocalBusho(busho, data, areaId) ? 1 : busho.Rank * GameConstants::FRIEND_ARMY_KOME_SCALE;
}

bool AttackerTurn::CanPayKome(const BushoDataItem& busho, const MasterData& data, int areaId, int kome) {
  // The region test comes first, so a local warlord passes even with 0 rice although its cost is
  // 1.
  return IsLocalBusho(busho, data, areaId) || kome >= CalcKomeCost(busho, data, areaId);
}

int AttackerTurn::GetNbDice(const BushoDataItem& busho, const std::vector<int>& tiredBushoList) {
  // The floor keeps a lowered rank from giving a negative number of dice.
  return std::max(0, busho.GetCurrentRank(BushoPick::Contains(tiredBushoList, busho.Id)));
}

int AttackerTurn::GetNbThrow(const BushoDataItem& busho) {
  // The empty check guards the index; a warlord without Params gets two throws.
  return !busho.Params.empty() && busho.Params[0] >= kThirdThrowParam ? 3 : 2;
}

int AttackerTurn::ThrowDice(const BushoDataItem& busho) {
  auto& random = eng::Random::Shared();
  int best = 0;
  // Range excludes its upper bound, so 7 yields pips 1 to 6.
  for (int i = 0; i < GetNbThrow(busho); ++i) best = std::max(best, random.Range(1, 7));
  return best;
}

bool AttackerTurn::IsNoPlan(const BushoDataItem& busho, bool isFocusedBusho) {
  const int category = busho.GetAttackPlanCategory();
  return !isFocusedBusho &&
         (category == AttackPlanDataItem::HOBAKU || category == AttackPlanDataItem::HIKINUKI);
}

DamageBonus AttackerTurn::CalcAttackPlanBonus(const AttackPlanDataItem& plan, int level) {
  switch (plan.GetCategory()) {
    case AttackPlanDataItem::FUSA:
    case AttackPlanDataItem::RYUGEN:
      return {0, plan.GetParam(level)};
    case AttackPlanDataItem::KYOKO:
      return {plan.GetParam(level), 0};
    default:
      return {};
  }
}

int AttackerTurn::CalcDeltaKoban(const KobanFactors& factors) {
  int koban = GameConstants::KOBAN_FOR_ATTACK;
  if (factors.isAttackPlanFired) koban += GameConstants::KOBAN_FOR_EXEC_ATTACK_PLAN;
  // The taking blow outranks a morale change, so one turn is paid for one of them. With a fired
  // technique it earns 2 + 5 + 5 = 12, or 60 with the switch.
  if (factors.isLastAttack)
    koban += GameConstants::KOBAN_FOR_LAST_ATTACK;
  else if (factors.isChangedMoralLevel)
    koban += GameConstants::KOBAN_FOR_CHANGE_MORAL;
  return factors.isBigKoban ? koban * 5 : koban;
}

std::string AttackerTurn::GetLevelMessage(int need, int deltaKoban) {
  if (need < 0) return {};
  // With 10 coins needed, a turn worth 10 levels up and a turn worth 7 reports 3 missing.
  if (deltaKoban >= need) return "レベルアップ！";
  return "レベルアップまであと" + std::to_string(need - deltaKoban);
}
