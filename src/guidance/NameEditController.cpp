/*
 * Rebuilds the word rows from scratch on each Create and equips row nodes with a NameEditCell,
 * bound before it is returned.
 */
#include "guidance/NameEditController.h"

#include "guidance/NameEditCell.h"
#include "hub/GameScene.h"

void NameEditController::Create() {
  tableData.clear();
  for (std::string& word : GameScene::Get().GetNameWordList()) tableData.push_back({std::move(word)});
  UpdateContents();
}

TableViewCellBase* NameEditController::AttachCell(eng::Node& node) {
  auto* cell = node.AddComponent<NameEditCell>();
  cell->Bind();
  return cell;
}
