/*
 * Settles what a watched video gives: a weight table is chosen, a number is drawn against it, and
 * a result that cannot be granted is replaced. Warlord candidates form a list with repeats, so an
 * even pick from it favours the ranks with more copies. The random number and the player's state
 * come in as arguments.
 */
#include "rules/rewards/AdReward.h"

#include <algorithm>

#include "data/MasterData.h"

const AdReward::Table& AdReward::ChooseTable(bool isExtended, bool isRankingReleased) {
  return !isExtended && isRankingReleased ? probTableB : probTableA;
}

AdReward::kReward AdReward::Draw(const Table& table, int r) {
  for (size_t i = 0; i < table.size(); ++i) {
    // With table A and r = 45: 45 - 30 = 15, 15 - 10 = 5, 5 - 30 = -25, so index 2, KomeTicket.
    // For r of 0 or more, an entry of weight 0 can never be drawn, as it leaves r unchanged.
    r -= table[i];
    if (r < 0) return static_cast<kReward>(i);
  }
  // Reached only when r is not below the sum of the weights, which is 100 in both tables.
  return kReward::KomeTicket;
}

int AdReward::Copies(int rank) {
  switch (rank) {
    case 3:
      return 2;
    case 4:
    case 5:
      return 1;
    default:
      return 3;
  }
}

std::vector<int> AdReward::UnlockCandidates(const MasterData& data, const std::vector<int>& unlocked,
                                            const std::vector<int>& ownedShiro) {
  std::vector<int> candidates;
  data.LoopBushoDataItem([&](const BushoDataItem& busho) {
    const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), busho.Id) != unlocked.end();
    const bool isHomeOwned =
        std::find(ownedShiro.begin(), ownedShiro.end(), busho.ShiroId) != ownedShiro.end();
    if (isUnlocked || !isHomeOwned) return;
    candidates.insert(candidates.end(), static_cast<size_t>(Copies(busho.Rank)), busho.Id);
  });
  return candidates;
}

AdReward::kReward AdReward::Settle(kReward drawn, bool hasCandidate, int nbClearedAreas) {
  // Both tests look at the original draw, and the tickets given instead have no condition of their
  // own, so one pass is enough.
  if (drawn == kReward::UnlockBusho && !hasCandidate) return kReward::KomeTicket;
  if (drawn == kReward::ElapsedDaysBonus && nbClearedAreas < kDaysBonusMinClearedAreas)
    return kReward::KobanTicket;
  return drawn;
}

std::string AdReward::NoticeText(kReward reward, int elapsedDaysBonus) {
  switch (reward) {
    case kReward::UnlockBusho:
      return "武将が仕官してきたようです！ ";
    case kReward::ElapsedDaysBonus:
      return "攻略日数が" + std::to_string(elapsedDaysBonus) + "日減少しました！";
    case kReward::KobanTicket:
      return "小判券x5を獲得しました！";
    case kReward::SpeedUpTicket:
      return "時短試用券を獲得しました！";
    case kReward::AutoPlayTicket:
      return "委任試用券を獲得しました！";
    case kReward::KomeTicket:
    case kReward::Max:
      break;
  }
  return "お米券x3を獲得しました！";
}
