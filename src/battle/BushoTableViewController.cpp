/*
 * Builds the roster's rows and keeps the scroll list in step with them. Create asks BushoRoster
 * for the warlords in order, turns each into a finished row record and then has the base class lay
 * out the cells anew. Cells are bound to this controller when attached, which is how their taps
 * reach its callbacks.
 */
#include "battle/BushoTableViewController.h"

#include "battle/BushoTableViewCell.h"
#include "data/MasterData.h"
#include "engine/scene/ScrollView.h"
#include "hub/GameScene.h"
#include "rules/siege/AttackerTurn.h"
#include "rules/siege/Siege.h"

void BushoTableViewController::Create(BushoRoster::kSortType sortType) {
  GameScene& scene = GameScene::Get();
  const BushoRoster roster(scene.Record(), scene.Data(), scene.GetAreaId());
  // Without a siege nobody counts as dispatched and no leader is faced.
  const std::vector<int> attacked = siege ? siege->GetAttackedBushoIdList() : std::vector<int>{};
  const bool isFocused = siege && siege->IsFocusedBusho();
  tableData.clear();
  for (const BushoDataItem* busho : roster.Create(member, sortType, attacked))
    tableData.push_back(MakeRow(*busho, isFocused));
  // A new order is read from its top, where auto-play also finds the first warlord's row.
  ClearCells();
  // Any scrolling still under way is stopped first so that it cannot carry the list away from the
  // top, which is y = 1 in normalized terms.
  CachedScrollRect()->StopMovement();
  CachedScrollRect()->SetNormalizedPosition({0, 1});
  UpdateContents();
}

BushoTableViewData BushoTableViewController::MakeRow(const BushoDataItem& busho, bool isFocused) const {
  return {BushoRowData::Of(busho), !AttackerTurn::IsNoPlan(busho, isFocused)};
}

const BushoTableViewData* BushoTableViewController::GetTableDataTop() const {
  return tableData.empty() ? nullptr : &tableData.front();
}

// Searches the live cells by data index rather than taking the first in the container. It returns
// null when the list is empty or no live cell shows record 0.
BushoTableViewCell* BushoTableViewController::GetCellTop() const {
  for (TableViewCellBase* cell : Cells())
    if (cell->DataIndex() == 0 && !tableData.empty()) return static_cast<BushoTableViewCell*>(cell);
  return nullptr;
}

TableViewCellBase* BushoTableViewController::AttachCell(eng::Node& node) {
  auto* cell = node.AddComponent<BushoTableViewCell>();
  cell->Bind(*this);
  return cell;
}
