#pragma once
// A row of the item list: the item's name and how many the player holds ("3枚").
//
// Node names (the row template "cell" of Prefabs/ItemListPanel): nameText (Text),
// numText (Text).
#include "guidance/ItemListData.h"
#include "lib/TableViewCell.h"

namespace eng {
class Text;
}

class ItemListCell : public TableViewCell<ItemListData> {
 public:
  eng::Text* nameText = nullptr;
  eng::Text* numText = nullptr;

  // Binds the row's texts (on a fresh copy of the row template).
  void Bind();
  void UpdateContent(const ItemListData& record) override;

  static std::string CountText(int num);  // "{0}枚"
};
