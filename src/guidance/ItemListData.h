#pragma once
// One row of the item list: the item's master record.
struct ItemDataItem;

struct ItemListData {
  const ItemDataItem* itemDataItem = nullptr;
};
