/*
 * Holds the state of one battle and moves it forward turn by turn. Open sets the castle's
 * strength, the morale and the first leader; then each turn runs from OnDecideAttacker through
 * ProcDamage for the landed dice to OnLeaveAttacker, which tells whether the battle goes on. Days,
 * coins and promised recruits gather in members during the battle and are handed to the progress
 * record and the campaign events by OnFinishBattle, which OnFall calls itself when the castle is
 * taken.
 */
#include "rules/siege/Siege.h"

#include <algorithm>
#include <string>

#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "progress/KobanBook.h"
#include "progress/ProgressRecord.h"
#include "rules/campaign/CampaignEvents.h"
#include "rules/siege/BushoPick.h"
#include "rules/siege/LeaderLines.h"
#include "rules/siege/MoraleLevel.h"
#include "rules/siege/RecruitCapture.h"
#include "rules/siege/SiegeOpening.h"

void Siege::Open(const ShiroDataItem& castle, int repeatCount) {
  shiroDataItem = &castle;
  const auto army = record_.GetBushoList();
  // The army's size sets the scale that feeds both the strength and the choice of leader, so it
  // has to be computed first.
  powerScale = SiegeOpening::CalcPowerScale(static_cast<int>(army.size()));
  eng::Log::Info("powerScale = " + SiegeOpening::FormatPowerScale(powerScale));
  hp = SiegeOpening::CalcHp(castle.Power, powerScale, repeatCount);
  const auto* leader = SiegeOpening::ChooseLeader(data_, castle.Id, army, repeatCount, powerScale);
  SetFocus(leader, SiegeOpening::kLeaderTurnCount);
  // A castle without a leader starts with morale 0, which is level 0, so blue dice count four
  // times from the first throw.
  morale = leader ? SiegeOpening::CalcMorale(*leader) : 0;
}

int Siege::GetMoralLevel() const { return MoraleLevel::GetMoralLevel(morale); }

// Entered at dispatch, while tiredBushoList is filled when the attacker leaves; during a turn the
// attacker is in the first list and not yet in the second.
void Siege::OnDecideAttacker(const BushoDataItem& busho) { attackedBushoIdList.push_back(busho.Id); }

bool Siege::IsBushoAttacked(int bushoId) const { return BushoPick::Contains(attackedBushoIdList, bushoId); }

bool Siege::IsBlueBushoLeft() const {
  const auto army = BushoPick::Records(data_, record_.GetBushoList());
  return std::any_of(army.begin(), army.end(),
                     [this](auto* b) { return b->IsBlue() && !IsBushoAttacked(b->Id); });
}

int Siege::CalcLevel(int bushoId) const { return KobanBook(record_, data_).CalcBushoLevel(bushoId); }

Siege::DieResult Siege::ProcDamage(const BushoDataItem& busho, int diceNum, const DamageBonus& bonus) {
  DieResult die;
  die.dice = isBigDamage ? diceNum * 10 : diceNum;
  const DamageRule::Attacker attacker{busho.IsBlue(), CalcLevel(busho.Id),
                                      KobanBook(record_, data_).CheckTrueComplete(busho.ShiroId)};
  // A reference, so the later assignment writes straight to the strength for a blue attacker or to
  // the morale for a red one.
  int& target = busho.IsBlue() ? hp : morale;
  die.prevValue = target;
  // Judged before this die's damage: the die that brings the value to 0 still costs days, and the
  // next one gives days back.
  die.isOverkill = target <= 0;
  elapsedDaysSum = DamageRule::CalcElapsedDays(elapsedDaysSum, die.dice, attacker, die.isOverkill);
  die.damage = busho.IsBlue()
                   ? DamageRule::CalcBlueDamage(die.dice, attacker.level, GetMoralLevel(), hp, bonus)
                   : DamageRule::CalcRedDamage(die.dice, attacker.level, bonus);
  // Clamped at 0, while die.damage keeps the full figure: strength 3 hit for 8 ends at 0 with a
  // damage of 8.
  target = std::max(0, target - die.damage);
  die.value = target;
  die.elapsedDaysSum = elapsedDaysSum;
  return die;
}

void Siege::StoreKobanDelta(int bushoId, int deltaKoban) {
  // emplace leaves an existing entry alone, so the first amount stands and a second one for the
  // same warlord is logged and dropped.
  if (!kobanDeltaDic.emplace(bushoId, deltaKoban).second)
    eng::Log::Warning("warlord " + std::to_string(bushoId) +
                      " attacked twice in one battle; coins kept once");
}

bool Siege::IsArmySpent() const {
  // Every warlord of the army that can be dispatched (has a master record) has
  // attacked: the roster has nobody of the own army left.
  const auto army = BushoPick::Records(data_, record_.GetBushoList());
  // all_of is true for an empty list, so an army with no usable record counts as spent.
  return std::all_of(army.begin(), army.end(), [this](auto* b) { return IsBushoAttacked(b->Id); });
}

Siege::LeaveDecision Siege::OnLeaveAttacker(const BushoDataItem& busho) {
  tiredBushoList.push_back(busho.Id);
  // The order of the checks is the priority: a castle that falls on the last rice or with the last
  // warlord is still a win. These returns also leave the leader's turn count as it was.
  if (hp <= 0) return {kNext::Fall, 0, nullptr};
  if (record_.GetKomeCount() <= 0) return {kNext::KomeOut, 1, nullptr};
  if (IsArmySpent()) return {kNext::ArmySpent, 2, nullptr};
  LeaveDecision decision;
  // The count drops only while a leader is facing the player. A leader drawn out with 3 turns
  // withdraws when the third attacker leaves, counting the one that drew it out.
  if (IsFocusedBusho() && --focusBushoTurnCount <= 0) {
    // Kept before SetFocus clears the member, so the caller still learns who withdrew.
    decision.withdrawnBusho = focusBushoDataItem;
    SetFocus(nullptr, 0);
  }
  return decision;
}

void Siege::OnFinishBattle(CampaignEvents& events, int reasonNum) {
  ProgressRecord::Batch batch(record_);
  record_.AddDays(elapsedDaysSum);
  KobanBook book(record_, data_);
  // Coins are credited here and not during the turns, so levels read from the record in mid-battle
  // do not include this battle's earnings.
  for (const auto& [bushoId, deltaKoban] : kobanDeltaDic) book.AddKoban(bushoId, deltaKoban);
  events.OnFinishBattle(reasonNum);
}

SiegeFall::Eval Siege::OnFall(CampaignEvents& events) {
  const auto eval = SiegeFall::CalcEval(elapsedDaysSum);
  ProgressRecord::Batch batch(record_);
  // The battle is closed before the occupation and the joins, so the days and coins are already
  // added when those events run.
  OnFinishBattle(events, 0);
  events.OnOccupation(shiroDataItem ? shiroDataItem->Id : 0, tiredBushoList);
  for (auto info : willJoinBushoList) events.JoinBusho(info);
  // Comes after the promised warlords were passed to JoinBusho, so the choice works on the record
  // as those calls left it; null means that no further warlord joins.
  if (const auto* newcomer = SiegeFall::ChooseSikanBusho(record_, data_, eval)) {
    JoinBushoInfo info;
    info.bushoId = newcomer->Id;
    info.reason = JoinBushoInfo::Sikan;
    events.JoinBusho(info);
  }
  return eval;
}

void Siege::SetFocus(const BushoDataItem* busho, int turnCount) {
  focusBushoDataItem = busho;
  // Clearing the leader also zeroes the count, so no turns remain without a leader.
  focusBushoTurnCount = busho ? turnCount : 0;
}

const BushoDataItem* Siege::FocusBusho(const BushoDataItem& attacker) {
  std::vector<int> willJoinIds;
  // Leaders already won over are still the castle's warlords in the master data, so their ids are
  // passed along to keep them from being drawn again.
  for (const auto& info : willJoinBushoList) willJoinIds.push_back(info.bushoId);
  const auto* leader = RecruitCapture::ChooseFocusBusho(data_, shiroDataItem ? shiroDataItem->Id : 0,
                                                        attacker, record_.GetBushoList(), willJoinIds);
  // When nobody can be drawn out, the present leader and its remaining turns stay as they are.
  if (leader) SetFocus(leader, RecruitCapture::kFocusTurnCount);
  return leader;
}

const char* Siege::UnfocusBusho(bool isSuccess, bool isBluePlan) {
  if (!focusBushoDataItem) {
    eng::Log::Warning("UnfocusBusho without a leader facing the player");
    return LeaderLines::kSilent;
  }
  // Fetched first because it needs the leader's gender, and SetFocus clears the pointer below.
  const char* line = LeaderLines::GetUnfocusLine(focusBushoDataItem->Gender, isSuccess, isBluePlan);
  // Success is a promise for now: the warlord is handed to JoinBusho in OnFall, so a battle that
  // ends otherwise does not pass it on.
  if (isSuccess) {
    JoinBushoInfo info;
    info.bushoId = focusBushoDataItem->Id;
    info.reason = RecruitCapture::GetJoinReason(isBluePlan);
    willJoinBushoList.push_back(info);
  }
  // The leader leaves after a failed attempt too, so another try needs a newly drawn leader.
  SetFocus(nullptr, 0);
  return line;
}

bool Siege::ContainsWillJoinBushoList(int bushoId) const {
  return std::any_of(willJoinBushoList.begin(), willJoinBushoList.end(),
                     [bushoId](const JoinBushoInfo& info) { return info.bushoId == bushoId; });
}

int Siege::GetHikinukiProb(const BushoDataItem& attacker, const AttackPlanDataItem& plan) const {
  if (!focusBushoDataItem) return 0;
  return RecruitCapture::GetHikinukiProb(attacker, CalcLevel(attacker.Id), plan, *focusBushoDataItem);
}
