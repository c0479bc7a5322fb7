/*
 * Works out which encyclopedia reward a castle owes and applies it to the progress record. Due
 * sets the coin book's completion checks against the record's flags for rewards taken, and Collect
 * acts on that answer and sets the flag that stops a second payment. One call pays at most one
 * reward, so a castle owing both needs two.
 */
#include "rules/records/ZukanRewards.h"

#include "data/BushoDataItem.h"
#include "data/ItemDataItem.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "progress/KobanBook.h"
#include "progress/ProgressRecord.h"

ZukanRewards::kReward ZukanRewards::Due(int shiroId) const {
  const KobanBook koban(record_, data_);
  if (koban.CheckComplete(shiroId) && !record_.IsCompRewardObtained(shiroId)) return kReward::Complete;
  if (koban.CheckTrueComplete(shiroId) && !record_.IsTrueCompRewardObtained(shiroId))
    return kReward::TrueComplete;
  return kReward::None;
}

std::string ZukanRewards::Word(int shiroId, kReward reward) const {
  const ShiroDataItem* shiro = data_.GetShiroDataItem(shiroId);
  if (!shiro || reward == kReward::None) return {};
  return shiro->Words[reward == kReward::Complete ? 0 : 1];
}

std::string ZukanRewards::PendingWordLine(int shiroId) const {
  // Looks only at the flags, so the word is shown even before the castle has earned it.
  if (!record_.IsCompRewardObtained(shiroId)) return "コンプ報酬ワード : " + Word(shiroId, kReward::Complete);
  if (!record_.IsTrueCompRewardObtained(shiroId))
    return "真コンプ報酬ワード : " + Word(shiroId, kReward::TrueComplete);
  return {};
}

ZukanRewards::kReward ZukanRewards::Collect(int shiroId) {
  const kReward reward = Due(shiroId);
  ProgressRecord::Batch batch(record_);
  if (reward == kReward::Complete) {
    KobanBook koban(record_, data_);
    data_.LoopBushoDataItem([&](const BushoDataItem& busho) {
      if (busho.ShiroId == shiroId) koban.AddKoban(busho.Id, kCompRewardKoban);
    });
    record_.AddCompRewardObtainedList(shiroId);
  } else if (reward == kReward::TrueComplete) {
    // Only the flag is written, as no coins go with this reward.
    record_.AddTrueCompRewardObtainedList(shiroId);
  }
  return reward;
}

ZukanRewards::TicketResult ZukanRewards::UseKobanTicket(int bushoId) {
  const ItemDataItem* ticket = data_.GetItemData(ItemDataItem::kKobanTicket);
  // All refusals come before the first write, so an empty result means no ticket was spent. The
  // Params test also protects front() below.
  if (record_.GetNbItems(ItemDataItem::kKobanTicket) <= 0 || !ticket || ticket->Params.empty()) return {};
  KobanBook koban(record_, data_);
  TicketResult result;
  result.koban = ticket->Params.front();
  // Has to be asked before AddKoban, while the warlord still has the old coins. With 30 coins
  // missing, a ticket of 50 reports a level-up. The -1 needs its own test because any ticket value
  // from -1 up would pass `>= next`.
  const int next = koban.CalcKobanToNextBushoLevel(bushoId);
  result.levelUp = next != -1 && result.koban >= next;
  ProgressRecord::Batch batch(record_);
  koban.AddKoban(bushoId, result.koban);
  record_.AddItem(ItemDataItem::kKobanTicket, -1);
  return result;
}
