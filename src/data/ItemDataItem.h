#pragma once
// An item of the master data (resource "Jsons/ItemData").
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "data/MasterTable.h"

struct ItemDataItem {
  // The item ids the game uses.
  static constexpr int kKomeTicket = 100;     // お米券: Params[0] rice per ticket
  static constexpr int kKobanTicket = 110;    // 小判券: Params[0] coins per ticket
  static constexpr int kSpeedUpTrial = 120;   // 時短試用券
  static constexpr int kAutoPlayTrial = 130;  // 委任試用券

  int Id = 0;
  std::string Name;
  std::string Description;
  std::vector<int> Params;
};

using ItemData = MasterTable<ItemDataItem>;

void from_json(const nlohmann::json& j, ItemDataItem& item);
