#pragma once
// One master-data file: the JSON object {"Items":[...]} of records of one kind.
#include <vector>

template <class Item>
struct MasterTable {
  std::vector<Item> Items;
};
