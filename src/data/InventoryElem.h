#pragma once
// One inventory entry of the progress record: an item id and how many are held.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

struct InventoryElem {
  int itemId = 0;
  int num = 0;
  bool operator==(const InventoryElem&) const = default;
};

void to_json(nlohmann::json& j, const InventoryElem& e);
void from_json(const nlohmann::json& j, InventoryElem& e);

// Save-store encodings: {"target":[{"itemId":100,"num":3},...]} and {"itemId":..,"num":..}.
std::string EncodeSaveList(const std::vector<InventoryElem>& list);
bool DecodeSaveList(std::string_view json, std::vector<InventoryElem>& out);
std::string EncodeSaveRecord(const InventoryElem& e);
bool DecodeSaveRecord(std::string_view json, InventoryElem& out);
