/*
 * Grades a finished siege by its days and draws the newcomer from the owned castles' warlords,
 * within the rank limits of that grade. CalcEval's result feeds ChooseSikanBusho, which reads army
 * and castles afresh from the record, so whatever is recorded before the call decides who can be
 * drawn.
 */
#include "rules/siege/SiegeFall.h"

#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "progress/ProgressRecord.h"
#include "rules/siege/BushoPick.h"

SiegeFall::Eval SiegeFall::CalcEval(int elapsedDaysSum) {
  if (elapsedDaysSum <= GameConstants::EVAL_S_TH) return {30, 3, 99};
  if (elapsedDaysSum <= GameConstants::EVAL_A_TH) return {20, 2, 4};
  return {10, 2, 3};
}

const BushoDataItem* SiegeFall::ChooseSikanBusho(const ProgressRecord& record, const MasterData& data,
                                                 const Eval& eval) {
  const auto army = record.GetBushoList();
  const auto owned = record.GetOwnedShiroIdList();
  int rankMin = eval.rankMin;
  // Holds `rankMin` by reference: lowering it below loosens this test for both later filters,
  // while `rankMax` stays as graded.
  auto isNewcomer = [&](const BushoDataItem& b) {
    return !BushoPick::Contains(army, b.Id) && b.Rank >= rankMin && b.Rank <= eval.rankMax;
  };
  auto ofOwned = [&](const BushoDataItem& b) {
    return BushoPick::Contains(owned, b.ShiroId) && isNewcomer(b);
  };
  auto ofHonkyo = [&](const BushoDataItem& b) {
    return !owned.empty() && b.ShiroId == owned.front() && isNewcomer(b);
  };
  const auto all = BushoPick::All(data);
  auto candidates = BushoPick::Filter(all, ofOwned);
  if (candidates.empty()) {
    rankMin = 2;
    candidates = BushoPick::Filter(all, ofOwned);
  }
  // The starting castle's warlords are listed once more: home ties count twice.
  for (const auto* busho : BushoPick::Filter(all, ofHonkyo)) candidates.push_back(busho);
  // With three fitting warlords, one of them from the first owned castle, the list has four
  // entries and that one fills two.
  return candidates.empty() ? nullptr : BushoPick::DrawOne(candidates);
}
