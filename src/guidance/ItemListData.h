#pragma once
// One row of the item list: the item's master record and how many the player holds.
struct ItemDataItem;

struct ItemListData {
  const ItemDataItem* itemDataItem = nullptr;
  int count = 0;
};
