#pragma once
// What the encyclopedia pays, applied to the progress record: a castle whose
// warlords are all unlocked pays, once, 100 coins to each of them and its first
// name word; a castle whose warlords have all reached their top level pays, once,
// its second word. A koban ticket gives one warlord the coins of the item's first
// parameter. Each payment is one save: coins, flag and ticket reach the file
// together or not at all, so a game killed in the middle never pays twice.
#include <string>

class MasterData;
class ProgressRecord;

class ZukanRewards {
 public:
  static constexpr int kCompRewardKoban = 100;

  enum class kReward { None, Complete, TrueComplete };

  ZukanRewards(ProgressRecord& record, const MasterData& data) : record_(record), data_(data) {}

  // The reward the castle pays now: the complete one first, the true-complete one
  // only once the complete one is taken.
  kReward Due(int shiroId) const;
  // The word line while a reward is not taken yet ("コンプ報酬ワード : {0}"), or empty.
  std::string PendingWordLine(int shiroId) const;
  // Pays what Due says and returns it.
  kReward Collect(int shiroId);

  struct TicketResult {
    int koban = 0;
    bool levelUp = false;
  };
  // Gives one koban ticket's coins to the warlord and takes the ticket; nothing
  // (koban 0) when no ticket is held.
  TicketResult UseKobanTicket(int bushoId);

  // The castle's word for the reward (empty for None).
  std::string Word(int shiroId, kReward reward) const;

 private:
  ProgressRecord& record_;
  const MasterData& data_;
};
