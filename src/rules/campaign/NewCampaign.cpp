/*
 * Turns the choice of a starting castle into a running campaign on the progress record. Warlords
 * qualify by their home castle and are ranked by coins; that ranking decides who joins as Daimyo,
 * while the others join as Kasin. The starting rice is worked out from the record's own counters,
 * so the order of the writes matters.
 */
#include "rules/campaign/NewCampaign.h"

#include <algorithm>
#include <cstdio>

#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "progress/Calendar.h"
#include "progress/KobanBook.h"
#include "progress/ProgressRecord.h"
#include "rules/campaign/CampaignEvents.h"

int NewCampaign::CalcInitKomePlayCountBonus() const {
  return GameConstants::KOME_BASE + std::max(0, record_.GetPlayCount() - record_.GetRetireCount());
}

int NewCampaign::CalcInitKomeBushoUnlockBonus() const {
  const float bonus =
      static_cast<float>(record_.GetUnlockedBushoList().size()) * GameConstants::KOME_BUSHO_UNLOCK_BONUS_COEF;
  return static_cast<int>(bonus);
}

std::vector<int> NewCampaign::CollectStartBusho(int shiroId) const {
  const auto unlocked = record_.GetUnlockedBushoList();
  const KobanBook koban(record_, data_);
  struct Candidate {
    int id;
    int koban;
  };
  // Coins are looked up once per candidate here, so the sort compares stored numbers.
  std::vector<Candidate> candidates;
  data_.LoopBushoDataItem([&](const BushoDataItem& busho) {
    const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), busho.Id) != unlocked.end();
    if (busho.ShiroId == shiroId && (busho.Start > 0 || isUnlocked))
      candidates.push_back({busho.Id, koban.GetKoban(busho.Id)});
  });
  // The id settles equal coins because std::sort does not keep the order of equal elements, and
  // the first place decides the Daimyo.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.koban != b.koban ? a.koban > b.koban : a.id < b.id;
  });
  std::vector<int> ids;
  for (const auto& c : candidates) ids.push_back(c.id);
  return ids;
}

void NewCampaign::OnSelectStartShiro(int shiroId) {
  // Lives until the function returns, so all the writes below belong to one batch.
  ProgressRecord::Batch batch(record_);
  record_.AddHistory("1,0," + std::to_string(shiroId));
  CampaignEvents events(record_, data_, newComerList_);
  bool first = true;
  // The list is built once, before the first join, so the joins cannot reorder it.
  for (int bushoId : CollectStartBusho(shiroId)) {
    JoinBushoInfo info{bushoId, first ? JoinBushoInfo::Daimyo : JoinBushoInfo::Kasin};
    events.JoinBusho(info);
    first = false;
  }
  // An unknown castle id only skips the play area; the other steps still run.
  if (const auto* shiro = data_.GetShiroDataItem(shiroId)) record_.AddPlayAreaList(shiro->AreaId);
  record_.SetPlayingStory(shiroId);
  record_.IncPlayCount();
  record_.SetOwnedShiroIdList({shiroId});
  // Must stay after IncPlayCount, so that the campaign being started is counted in the bonus.
  record_.SetKomeCount(CalcInitKomePlayCountBonus() + CalcInitKomeBushoUnlockBonus());
  record_.SetBattleSeed(CampaignEvents::NewBattleSeed());
}

std::string NewCampaign::GetStartInfoClassName(int year, int month, int day) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "StartInfo_%d_%02d_%d_%d", year, month, Calendar::GetTerm(day),
                GameConstants::SEASON_NUM);
  return buffer;
}
