/*
 * Works out a siege's starting values: the army's size gives the scale, the scale gives the
 * castle's strength and helps decide how the leader is picked, and the leader's rank gives the
 * morale. CalcPowerScale therefore comes first and CalcMorale needs a leader that isn't null. Only
 * the leader's choice uses random draws.
 */
#include "rules/siege/SiegeOpening.h"

#include <algorithm>

#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/siege/BushoPick.h"

int SiegeOpening::CalcPowerScale(int nbBusho) {
  // One warlord gives 475, eight give 400 + 600 = 1000; a negative count is treated as 0.
  return std::min(kFullScale, 400 + 75 * std::max(0, nbBusho));
}

std::string SiegeOpening::FormatPowerScale(int powerScale) {
  std::string text = std::to_string(powerScale / kFullScale);
  int fraction = powerScale % kFullScale;
  if (fraction == 0) return text;
  text += '.';
  // Writes digits until nothing is left, so trailing zeros drop out but inner ones stay: 475 gives
  // ".475", 50 gives ".05".
  for (int digit = 100; fraction > 0; digit /= 10) {
    text += static_cast<char>('0' + fraction / digit);
    fraction %= digit;
  }
  return text;
}

int SiegeOpening::CalcHp(int power, int powerScale, int repeatCount) {
  // Multiplied in 64 bits before dividing, to avoid overflow and early rounding: power 1234 at 475
  // is 586, and repeat count 2 makes it 588.
  return static_cast<int>(static_cast<long long>(power) * powerScale / kFullScale) + repeatCount;
}

int SiegeOpening::GetRankCond(int repeatCount) { return repeatCount > 2 ? 5 : 10; }

int SiegeOpening::DrawTargetRank(const MasterData& data, const std::vector<int>& bushoList, int repeatCount) {
  auto army = BushoPick::InMasterOrder(data, bushoList);
  std::stable_sort(army.begin(), army.end(), [](auto* a, auto* b) { return a->Rank > b->Rank; });
  if (army.empty()) return 0;
  // Caps the reach at the army's size so that the index stays inside a short list.
  const int reach = std::min(GetRankCond(repeatCount), static_cast<int>(army.size()));
  return army[static_cast<size_t>(eng::Random::Shared().Range(0, reach))]->Rank;
}

std::vector<const BushoDataItem*> SiegeOpening::FallbackCandidates(
    const std::vector<const BushoDataItem*>& castle) {
  auto candidates = castle;
  // A castle with ranks 2, 2 and 4 yields five entries: its three warlords, one of the rank 2 pair
  // again, and the rank 4 again.
  for (int rank = 2; rank <= 5; ++rank) {
    auto ofRank = BushoPick::Filter(castle, [rank](const BushoDataItem& b) { return b.Rank == rank; });
    if (!ofRank.empty()) candidates.push_back(BushoPick::DrawOne(ofRank));
  }
  eng::Log::Info("leader candidates " + std::to_string(candidates.size()));
  return candidates;
}

const BushoDataItem* SiegeOpening::ChooseLeader(const MasterData& data, int shiroId,
                                                const std::vector<int>& bushoList, int repeatCount,
                                                int powerScale) {
  // The draw happens even when a small army overrides its result, so skipping it would shift the
  // later numbers of the shared generator.
  int targetRank = DrawTargetRank(data, bushoList, repeatCount);
  if (static_cast<int>(bushoList.size()) <= kSmallArmy) targetRank = kSmallArmyLeaderRank;
  const auto castle = BushoPick::OfShiro(data, shiroId);
  auto candidates =
      BushoPick::Filter(castle, [targetRank](const BushoDataItem& b) { return b.Rank == targetRank; });
  // Emptying the list sends a full-scale army to the fallback, whatever rank was drawn.
  if (powerScale >= kFullScale) candidates.clear();
  if (candidates.empty()) candidates = FallbackCandidates(castle);
  if (candidates.empty()) {
    eng::Log::Error("castle " + std::to_string(shiroId) + " has no warlords to lead its defence");
    return nullptr;
  }
  return BushoPick::DrawOne(candidates);
}

int SiegeOpening::CalcMorale(const BushoDataItem& leader) { return leader.Rank * kMoralePerRank; }
