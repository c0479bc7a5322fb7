/*
 * Maps one JSON item to its record; absent or null members keep their defaults, wrongly typed ones
 * throw.
 */
#include "data/ItemDataItem.h"

#include "data/MasterJson.h"

void from_json(const nlohmann::json& j, ItemDataItem& item) {
  MasterJson::ExpectObject(j, "item");
  MasterJson::Read(j, "Id", item.Id);
  MasterJson::Read(j, "Name", item.Name);
  MasterJson::Read(j, "Description", item.Description);
  MasterJson::Read(j, "Params", item.Params);
}
