#pragma once
// The events that move a campaign on, applied to the progress record: a battle
// starts and ends, a castle is taken, warlords join, the region is unified, the
// campaign is lost, or the rice is offered to the court.
#include <vector>

#include "rules/campaign/JoinBushoInfo.h"

class KobanBook;
class MasterData;
class ProgressRecord;

class CampaignEvents {
 public:
  // Game over reasons (PPKEY__GAME_OVER_REASON).
  static constexpr int kReasonNone = 0;
  static constexpr int kReasonKomeExhausted = 1;
  static constexpr int kReasonCastleNotTaken = 2;
  static constexpr int kKenjyoTicketCount = 2;  // koban tickets an offering may earn

  CampaignEvents(ProgressRecord& record, const MasterData& data, std::vector<JoinBushoInfo>& newComerList)
      : record_(record), data_(data), newComerList_(newComerList) {}

  // Enters battle mode, counts the start and, on the first two starts of the same
  // battle, reseeds the shared generator with the stored battle seed.
  void OnStartBattle();
  // Leaves battle mode and stores rice (at least 0), days, a new seed, the reason
  // and a repeat count of 0. Without a battle under way the stored rice and days
  // are kept (logged), never replaced by stale battle values.
  void OnFinishBattle(int reasonNum);
  void OnOccupation(int shiroId, const std::vector<int>& tiredBushoList);
  // A warlord already in the army is ignored entirely.
  void JoinBusho(JoinBushoInfo& joinBushoInfo);

  bool IsGameClear() const;
  void OnGameClear();
  void OnGameOver();
  // Offers all rice: rice 0, one more retirement; a 10 % chance of two koban tickets.
  bool ExecKenjyo();

  // A uniform integer from -2147483648 up to but not including 2147483647.
  static int NewBattleSeed();
  // The region of the first owned castle; 0 when none is owned.
  int GetHonkyoAreaId() const;

 private:
  ProgressRecord& record_;
  const MasterData& data_;
  std::vector<JoinBushoInfo>& newComerList_;
};
