/*
 * Applies campaign events to the progress record, with the master data used to look up warlords,
 * castles and regions. A battle works on its own copies of rice and days: OnStartBattle fills them
 * and OnFinishBattle writes them back, with `isUseBattleParrams` marking the time between.
 * JoinBusho also queues newcomers in a list owned by the caller. Whether the game is clear follows
 * from the owned castles, whose first entry fixes the home region.
 */
#include "rules/campaign/CampaignEvents.h"

#include <algorithm>
#include <climits>
#include <string>

#include "data/ItemDataItem.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "progress/KobanBook.h"
#include "progress/ProgressRecord.h"

namespace {

// Example: taking castle 5 on day 12 gives "2,12,5".
std::string HistoryEntry(int kind, int days, int id) {
  return std::to_string(kind) + "," + std::to_string(days) + "," + std::to_string(id);
}

}  // namespace

int CampaignEvents::NewBattleSeed() { return eng::Random::Shared().Range(INT_MIN, INT_MAX); }

void CampaignEvents::OnStartBattle() {
  auto& battle = record_.Battle();
  battle.bpKome = record_.GetStoredKomeCount();
  battle.bpDays = record_.GetStoredDays();
  battle.isUseBattleParrams = true;
  // Read before it is raised: the first two starts see 0 and 1 and reseed, so both run from the
  // same random sequence; the third sees 2 and leaves the generator alone. OnFinishBattle sets it
  // back to 0.
  const int count = record_.GetBattleRepeatCount();
  eng::Log::Info("repeat count " + std::to_string(count));
  record_.SetBattleRepeatCount(count + 1);
  // The seed is stored as a signed int; its 32-bit pattern seeds the generator.
  if (count == 0 || count == 1) eng::Random::Shared().Seed(static_cast<uint32_t>(record_.GetBattleSeed()));
}

void CampaignEvents::OnFinishBattle(int reasonNum) {
  auto& battle = record_.Battle();
  if (!battle.isUseBattleParrams) {
    eng::Log::Warning("OnFinishBattle without a battle under way; rice and days are kept");
    // Copying the stored values in first makes the writes below put the same rice and days back.
    battle.bpKome = record_.GetStoredKomeCount();
    battle.bpDays = record_.GetStoredDays();
  }
  battle.isUseBattleParrams = false;
  ProgressRecord::Batch batch(record_);
  record_.SetKomeCount(std::max(0, battle.bpKome));
  record_.SetDays(battle.bpDays);
  record_.SetBattleSeed(NewBattleSeed());
  record_.SetGameOverReason(reasonNum);
  record_.SetBattleRepeatCount(0);
}

void CampaignEvents::OnOccupation(int shiroId, const std::vector<int>& tiredBushoList) {
  ProgressRecord::Batch batch(record_);
  record_.AddHistory(HistoryEntry(2, record_.GetStoredDays(), shiroId));
  record_.AddOwnedShiro(shiroId);
  record_.SetTiredBushoList(tiredBushoList);
}

void CampaignEvents::JoinBusho(JoinBushoInfo& info) {
  const auto army = record_.GetBushoList();
  // Returns before `info` is touched, so its unlock fields keep what the caller set and nothing is
  // queued.
  if (std::find(army.begin(), army.end(), info.bushoId) != army.end()) return;
  ProgressRecord::Batch batch(record_);
  record_.AddBushoList(info.bushoId);
  // The offset keeps joins apart from the 2 of a taken castle: Sikan gives 10, Hobaku 13, Hikinuki
  // 14.
  record_.AddHistory(HistoryEntry(info.reason + 10, record_.GetDays(), info.bushoId));
  const auto* busho = data_.GetBushoDataItem(info.bushoId);
  // Counted before this warlord is added to the unlocked list, so a first-time unlock is not
  // included; a warlord without master data gives 0.
  info.nbUnlockedBusho = busho ? KobanBook(record_, data_).CalcNbUnlockedBusho(busho->ShiroId) : 0;
  const auto unlocked = record_.GetUnlockedBushoList();
  info.isUnlock = std::find(unlocked.begin(), unlocked.end(), info.bushoId) == unlocked.end();
  if (info.isUnlock) record_.AddUnlockedBushoList(info.bushoId);
  // The list takes a copy, so this has to follow the lines that fill in the unlock fields.
  newComerList_.push_back(info);
}

int CampaignEvents::GetHonkyoAreaId() const {
  const auto owned = record_.GetOwnedShiroIdList();
  if (owned.empty()) return 0;
  const auto* shiro = data_.GetShiroDataItem(owned.front());
  return shiro ? shiro->AreaId : 0;
}

bool CampaignEvents::IsGameClear() const {
  const auto owned = record_.GetOwnedShiroIdList();
  const int areaId = GetHonkyoAreaId();
  if (owned.empty() || areaId == 0) return false;
  // Compares counts only: with 12 castles in the home region, 12 owned castles clear the game and
  // 11 do not.
  return static_cast<int>(owned.size()) >= data_.CalcNbShiro(areaId);
}

void CampaignEvents::OnGameClear() {
  ProgressRecord::Batch batch(record_);
  // The region is derived from the owned castles, so it is recorded before the playing data is
  // cleared; 0 means no region and is not recorded.
  if (const int areaId = GetHonkyoAreaId(); areaId != 0) record_.AddClearedAreaList(areaId);
  record_.ClearPlayingData();
}

void CampaignEvents::OnGameOver() { record_.ClearPlayingData(); }

bool CampaignEvents::ExecKenjyo() {
  {
    ProgressRecord::Batch batch(record_);
    record_.SetKomeCount(0);
    record_.IncRetireCount();
  }
  // The roll is 0 to 99 and 0 to 9 win, ten in a hundred. False means only that no tickets came;
  // the rice is already gone.
  if (eng::Random::Shared().Range(0, 100) > 9) return false;
  record_.AddItem(ItemDataItem::kKobanTicket, kKenjyoTicketCount);
  return true;
}
