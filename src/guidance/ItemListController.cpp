/*
 * Turns the inventory into table rows and gives each row node its ItemListCell.
 */
#include "guidance/ItemListController.h"

#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "guidance/ItemListCell.h"
#include "hub/GameScene.h"

void ItemListController::Create() {
  // Starting from an empty table lets Create run again without doubling rows. Counts come from
  // GetNbItems, not from the inventory entry.
  tableData.clear();
  const GameScene& scene = GameScene::Get();
  for (const InventoryElem& elem : scene.Record().GetInventoryList()) {
    if (const ItemDataItem* item = scene.Data().GetItemData(elem.itemId))
      tableData.push_back({item, scene.Record().GetNbItems(item->Id)});
    else
      eng::Log::Warning("item list: no item " + std::to_string(elem.itemId) + " in the master data");
  }
  UpdateContents();
}

TableViewCellBase* ItemListController::AttachCell(eng::Node& node) {
  auto* cell = node.AddComponent<ItemListCell>();
  cell->Bind();
  return cell;
}
