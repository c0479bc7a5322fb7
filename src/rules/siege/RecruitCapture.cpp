/*
 * Decides which defender steps out and how likely a facing leader is to give in. The caller
 * computes the chance first and passes it to TryHikinuki, so the percentage shown and the one
 * drawn against can be the same. Nothing is recorded here.
 */
#include "rules/siege/RecruitCapture.h"

#include <algorithm>

#include "data/AttackPlanDataItem.h"
#include "data/BushoDataItem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/siege/BushoPick.h"

int RecruitCapture::GetBaseProb(int targetRank) {
  switch (targetRank) {
    case 3:
      return 85;
    case 4:
      return 80;
    case 5:
      return 75;
    default:
      return 90;
  }
}

int RecruitCapture::GetHikinukiProb(const BushoDataItem& attacker, int attackerLevel,
                                    const AttackPlanDataItem& plan, const BushoDataItem& target) {
  int prob = GetBaseProb(target.Rank);
  // A rank 4 leader of the attacker's own type with a parameter of 15 gives 80 - 10 + 15 = 85.
  if (attacker.Icon == target.Icon) prob -= 10;
  prob += plan.GetParam(attackerLevel);
  return std::min(100, prob);
}

// Draws run from 0 to 99, so 100 always succeeds and 0 never does.
bool RecruitCapture::TryHikinuki(int prob) { return eng::Random::Shared().Range(0, 100) < prob; }

JoinBushoInfo::kReason RecruitCapture::GetJoinReason(bool isBluePlan) {
  return isBluePlan ? JoinBushoInfo::Hobaku : JoinBushoInfo::Hikinuki;
}

const BushoDataItem* RecruitCapture::ChooseFocusBusho(const MasterData& data, int shiroId,
                                                      const BushoDataItem& attacker,
                                                      const std::vector<int>& bushoList,
                                                      const std::vector<int>& willJoinBushoIds) {
  const auto free = BushoPick::Filter(BushoPick::OfShiro(data, shiroId), [&](const BushoDataItem& b) {
    return b.Icon == attacker.Icon && !BushoPick::Contains(bushoList, b.Id) &&
           !BushoPick::Contains(willJoinBushoIds, b.Id);
  });
  auto candidates = BushoPick::Filter(free, [](const BushoDataItem& b) { return b.Rank >= 3; });
  // Rank 2 is a fallback for a castle with no free warlord of rank 3 or more; the two groups do
  // not mix.
  if (candidates.empty())
    candidates = BushoPick::Filter(free, [](const BushoDataItem& b) { return b.Rank >= 2; });
  if (candidates.empty()) {
    eng::Log::Error("bushoDataItems.Count == 0");
    return nullptr;
  }
  // Stable, so equal ranks stay in master order and the cut below is repeatable; chance enters
  // with the final draw.
  std::stable_sort(candidates.begin(), candidates.end(), [](auto* a, auto* b) { return a->Rank > b->Rank; });
  // The minimum stops resize from padding a short list with null pointers.
  candidates.resize(std::min(candidates.size(), static_cast<size_t>(kNbFocusTop)));
  return BushoPick::DrawOne(candidates);
}
