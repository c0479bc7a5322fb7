#pragma once
// The name editor's word list: one 72-unit row per word of GameScene::GetNameWordList.
#include "guidance/NameEditData.h"
#include "lib/TableViewController.h"

class NameEditController : public TableViewController<NameEditData> {
 public:
  static constexpr float kRowHeight = 72;

  void Create();

 protected:
  float CellHeightAtIndex(int) override { return kRowHeight; }
  TableViewCellBase* AttachCell(eng::Node& node) override;
};
