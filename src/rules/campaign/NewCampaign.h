#pragma once
// Starting a campaign from its starting castle: the starting army, the chronicle's
// first entry, the counters, the owned castle, the starting rice and the seed,
// written as one save.
#include <string>
#include <vector>

#include "rules/campaign/JoinBushoInfo.h"

class MasterData;
class ProgressRecord;

class NewCampaign {
 public:
  NewCampaign(ProgressRecord& record, const MasterData& data, std::vector<JoinBushoInfo>& newComerList)
      : record_(record), data_(data), newComerList_(newComerList) {}

  // KOME_BASE + max(0, plays - retirements).
  int CalcInitKomePlayCountBonus() const;
  // Unlocked warlords x KOME_BUSHO_UNLOCK_BONUS_COEF in single precision, truncated.
  int CalcInitKomeBushoUnlockBonus() const;
  // The warlords who start: of the castle, with Start > 0 or already unlocked;
  // most coins first, equal coins by smaller id.
  std::vector<int> CollectStartBusho(int shiroId) const;
  // Every step after the online starting record (which the caller sends).
  void OnSelectStartShiro(int shiroId);

  // "StartInfo_{year}_{MM}_{term}_{season}" for a local date.
  static std::string GetStartInfoClassName(int year, int month, int day);

 private:
  ProgressRecord& record_;
  const MasterData& data_;
  std::vector<JoinBushoInfo>& newComerList_;
};
