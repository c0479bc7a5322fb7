/*
 * Maps an inventory entry to and from JSON and passes the list and record encodings of the save
 * store on to the save_json helpers.
 */
#include "data/InventoryElem.h"

#include "lib/SaveJson.h"

void to_json(nlohmann::json& j, const InventoryElem& e) { j = {{"itemId", e.itemId}, {"num", e.num}}; }

void from_json(const nlohmann::json& j, InventoryElem& e) {
  // The tests short-circuit: a non-object is refused before a member is read, and num is not read
  // once itemId has failed.
  if (!j.is_object() || !save_json::ReadIntMember(j, "itemId", e.itemId) ||
      !save_json::ReadIntMember(j, "num", e.num))
    throw nlohmann::json::type_error::create(302, "InventoryElem needs integer itemId and num", &j);
}

std::string EncodeSaveList(const std::vector<InventoryElem>& list) {
  return save_json::EncodeTargetList(list);
}
bool DecodeSaveList(std::string_view json, std::vector<InventoryElem>& out) {
  return save_json::DecodeTargetList(json, out);
}
std::string EncodeSaveRecord(const InventoryElem& e) { return save_json::EncodeRecord(e); }
bool DecodeSaveRecord(std::string_view json, InventoryElem& out) {
  return save_json::DecodeRecord(json, out);
}
