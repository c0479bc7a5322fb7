#pragma once
// A castle of the master data (resource "Jsons/ShiroData0").
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "data/MasterTable.h"

struct ShiroDataItem {
  int Id = 0;      // never 0: the progress record uses 0 for "no campaign"
  int AreaId = 0;  // region 1..8
  std::string Name;
  float PosX = 0;  // map units
  float PosY = 0;
  int Power = 0;  // base strength in a siege
  // Name words the encyclopedia awards: [0] for completing the castle's warlords,
  // [1] for true completion. Always two elements (missing ones are empty).
  std::array<std::string, 2> Words;
};

using ShiroData = MasterTable<ShiroDataItem>;

void from_json(const nlohmann::json& j, ShiroDataItem& item);
