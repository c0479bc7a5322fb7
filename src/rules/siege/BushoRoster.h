#pragma once
// The roster's lists: who may attack next and in what order. The own army is the
// campaign's army list; reinforcements are the NB_CALL_BUSHO richest unlocked
// warlords of other regions, offered once another region has been cleared.
// Warlords already dispatched in this battle never appear again.
#include <vector>

class MasterData;
class ProgressRecord;
struct BushoDataItem;

class BushoRoster {
 public:
  enum kMember { Local = 0, Call = 1 };
  enum kSortType {
    Rank = 0,           // rank, then SortId
    Type0 = 1,          // blue first, then rank, then SortId
    Type1 = 2,          // red first, then rank, then SortId
    Koban = 3,          // coins, then rank, then SortId
    Type0AutoPlay = 4,  // blue first, each type in a random order
    Type1AutoPlay = 5,  // red first, each type in a random order
  };
  using List = std::vector<const BushoDataItem*>;

  // `areaId` is the region being played.
  BushoRoster(ProgressRecord& record, const MasterData& data, int areaId)
      : record_(record), data_(data), areaId_(areaId) {}

  // Reinforcements are offered (two regions cleared, or one that is not this one).
  bool IsEnableCall() const;
  // The reinforcement candidates before any dispatch: the unlocked warlords whose
  // home castle lies in another region, by coins, then rank, then id; the first
  // NB_CALL_BUSHO. Empty while reinforcements are not offered.
  List GetCallBushoList() const;

  // The rows of the roster. The own army follows `sortType`; reinforcements keep
  // their coin order whatever the sort. The auto-play orders draw from the shared
  // generator.
  List Create(kMember member, kSortType sortType, const std::vector<int>& attackedBushoIdList) const;
  // Auto-play's pick: the first row in the red-first (AutoPlayRed) or blue-first
  // (AutoPlayBlue) random order; null when nobody is left.
  const BushoDataItem* AutoPlayRed(kMember member, const std::vector<int>& attackedBushoIdList) const;
  const BushoDataItem* AutoPlayBlue(kMember member, const std::vector<int>& attackedBushoIdList) const;

 private:
  void Sort(List& list, kSortType sortType) const;
  const BushoDataItem* First(kMember member, kSortType sortType, const std::vector<int>& attacked) const;

  ProgressRecord& record_;  // coins are read through KobanBook
  const MasterData& data_;
  int areaId_;
};
