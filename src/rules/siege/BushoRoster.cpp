/*
 * Turns the saved army or the unlocked warlords into the ordered rows of the roster. Create picks
 * the source list, removes the warlords already dispatched and sorts the own army, while
 * reinforcements arrive already ordered and cut to size. Auto-play goes through the same path and
 * takes the front row. Nothing is cached: each call reads the progress record again, so the caller
 * passes the current list of dispatched warlords every time.
 */
#include "rules/siege/BushoRoster.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "progress/KobanBook.h"
#include "progress/ProgressRecord.h"
#include "rules/campaign/RegionRules.h"
#include "rules/siege/BushoPick.h"

namespace {

using List = BushoRoster::List;

// Coins of every listed warlord, read once for a sort.
std::map<int, int> KobanOf(const KobanBook& book, const List& list) {
  std::map<int, int> koban;
  for (const auto* busho : list) koban[busho->Id] = book.GetKoban(busho->Id);
  return koban;
}

// Blue or red first (by Icon); within a type a uniform shuffle from the shared
// generator. A comparison that answers at random would break the sort itself.
void SortAutoPlay(List& list, bool isRedFirst) {
  // Fisher-Yates from the back: position i - 1 swaps with an index from 0 to i - 1, itself
  // included, which keeps the orders equally likely.
  auto& random = eng::Random::Shared();
  for (size_t i = list.size(); i > 1; --i)
    std::swap(list[i - 1], list[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  // Stability matters here: equal icons keep their shuffled order, so the result is grouped by
  // type and random within it.
  std::stable_sort(list.begin(), list.end(), [isRedFirst](auto* a, auto* b) {
    return isRedFirst ? a->Icon > b->Icon : a->Icon < b->Icon;
  });
}

// What an order sorts by before the rank and SortId.
int LeadingKey(BushoRoster::kSortType sortType, const BushoDataItem& busho, const std::map<int, int>& koban) {
  switch (sortType) {
    case BushoRoster::Type0:
      return busho.Icon;  // blue (0) first
    case BushoRoster::Type1:
      return -busho.Icon;
    case BushoRoster::Koban:
      // at() throws for an id not in the map, so the map must be built from the same list that is
      // being sorted.
      return -koban.at(busho.Id);  // the richest first
    default:
      return 0;
  }
}

}  // namespace

bool BushoRoster::IsEnableCall() const {
  return RegionRules::IsEnableOtherAreaArmy(record_.GetClearedAreaList(), areaId_);
}

List BushoRoster::GetCallBushoList() const {
  if (!IsEnableCall()) return {};
  const KobanBook book(record_, data_);
  auto list = BushoPick::Filter(BushoPick::Records(data_, record_.GetUnlockedBushoList()),
                                [&](const BushoDataItem& b) {
                                  const auto* shiro = data_.GetShiroDataItem(b.ShiroId);
                                  // A warlord whose home castle has no master record is left out,
                                  // since its region cannot be told.
                                  return shiro && shiro->AreaId != areaId_;
                                });
  const auto koban = KobanOf(book, list);
  std::sort(list.begin(), list.end(), [&](auto* a, auto* b) {
    // Coins and rank are negated so that larger values come first under an ascending comparison:
    // 30 coins become -30 and sort before -20. The id settles ties, so the unstable sort still
    // gives a fixed order.
    return std::make_tuple(-koban.at(a->Id), -a->Rank, a->Id) <
           std::make_tuple(-koban.at(b->Id), -b->Rank, b->Id);
  });
  // The size check keeps resize from growing a short list, which would fill it with null pointers.
  if (list.size() > static_cast<size_t>(GameConstants::NB_CALL_BUSHO))
    list.resize(GameConstants::NB_CALL_BUSHO);
  return list;
}

List BushoRoster::Create(kMember member, kSortType sortType,
                         const std::vector<int>& attackedBushoIdList) const {
  auto list = member == Call ? GetCallBushoList() : BushoPick::Records(data_, record_.GetBushoList());
  // Dispatched warlords are removed after the reinforcements were cut to NB_CALL_BUSHO, so the
  // next richest does not move up into a freed place.
  list = BushoPick::Filter(
      list, [&](const BushoDataItem& b) { return !BushoPick::Contains(attackedBushoIdList, b.Id); });
  if (member == Local) Sort(list, sortType);
  return list;
}

void BushoRoster::Sort(List& list, kSortType sortType) const {
  if (sortType == Type0AutoPlay || sortType == Type1AutoPlay)
    return SortAutoPlay(list, sortType == Type1AutoPlay);
  const KobanBook book(record_, data_);
  // The coin map is filled just for the Koban order; LeadingKey does not touch it for the others,
  // so an empty map is enough there.
  const auto koban = sortType == Koban ? KobanOf(book, list) : std::map<int, int>{};
  auto key = [&](const BushoDataItem* b) {
    return std::make_tuple(LeadingKey(sortType, *b, koban), -b->Rank, b->SortId);
  };
  std::stable_sort(list.begin(), list.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
}

const BushoDataItem* BushoRoster::First(kMember member, kSortType sortType,
                                        const std::vector<int>& attacked) const {
  // The whole list is built and shuffled for one pick, so each call advances the shared generator
  // when two or more own warlords are left.
  const auto list = Create(member, sortType, attacked);
  return list.empty() ? nullptr : list.front();
}

const BushoDataItem* BushoRoster::AutoPlayRed(kMember member,
                                              const std::vector<int>& attackedBushoIdList) const {
  return First(member, Type1AutoPlay, attackedBushoIdList);
}

const BushoDataItem* BushoRoster::AutoPlayBlue(kMember member,
                                               const std::vector<int>& attackedBushoIdList) const {
  return First(member, Type0AutoPlay, attackedBushoIdList);
}
