/*
 * Fills one row of the item list from its record, with the count passing through CountText.
 */
#include "guidance/ItemListCell.h"

#include "data/ItemDataItem.h"
#include "engine/scene/Text.h"
#include "lib/NodeBinding.h"

void ItemListCell::Bind() {
  NodeBinding binding(GetNode(), "Prefabs/ItemListPanel row");
  nameText = binding.Get<eng::Text>("nameText");
  numText = binding.Get<eng::Text>("numText");
}

std::string ItemListCell::CountText(int num) { return std::to_string(num) + "枚"; }

// itemDataItem must not be null; ItemListController adds only rows whose item was found.
void ItemListCell::UpdateContent(const ItemListData& record) {
  const ItemDataItem& item = *record.itemDataItem;
  nameText->SetText(item.Name);
  numText->SetText(CountText(record.count));
}
