#pragma once
// The roster's list: one 160-unit row per warlord who may attack next, from the
// roster's rules (BushoRoster), with each row's coins, level and technique read
// from the progress record. The owner hands it the member shown, the warlords
// already dispatched and the actions of the rows' taps.
#include <functional>
#include <vector>

#include "battle/BushoTableViewData.h"
#include "lib/TableViewController.h"
#include "rules/siege/BushoRoster.h"

class BushoTableViewCell;
class Siege;

class BushoTableViewController : public TableViewController<BushoTableViewData> {
 public:
  static constexpr float kRowHeight = 160;
  using BushoAction = std::function<void(const BushoDataItem&)>;

  BushoRoster::kMember member = BushoRoster::Local;
  // The battle: the warlords it dispatched are left out, and capture and recruit
  // techniques are usable while a leader faces the player. Set by the owner.
  const Siege* siege = nullptr;
  BushoAction onClickGoButton;
  BushoAction onClickAttackPlanName;
  BushoAction onClickBushoName;

  // Rebuilds the rows for `member` in `sortType` (reinforcements keep their coin
  // order) and shows the list from its top.
  void Create(BushoRoster::kSortType sortType = BushoRoster::Rank);
  // The first row, or null when the list is empty.
  const BushoTableViewData* GetTableDataTop() const;
  // The live row showing the first record, or null.
  BushoTableViewCell* GetCellTop() const;

 protected:
  float CellHeightAtIndex(int) override { return kRowHeight; }
  TableViewCellBase* AttachCell(eng::Node& node) override;

 private:
  BushoTableViewData MakeRow(const BushoDataItem& busho, bool isFocused) const;
};
