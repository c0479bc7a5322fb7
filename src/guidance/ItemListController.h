#pragma once
// The item list: one 72-unit row per inventory entry, in the stored order.
#include "guidance/ItemListData.h"
#include "lib/TableViewController.h"

class ItemListController : public TableViewController<ItemListData> {
 public:
  static constexpr float kRowHeight = 72;

  // Fills the list from the player's inventory and lays it out. An entry whose
  // item is not in the master data (a damaged save) is left out, with a warning.
  void Create();

 protected:
  float CellHeightAtIndex(int) override { return kRowHeight; }
  TableViewCellBase* AttachCell(eng::Node& node) override;
};
