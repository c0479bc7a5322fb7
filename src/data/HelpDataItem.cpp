/*
 * Maps one JSON help page to its record; an absent or null member keeps the field's default, a
 * wrongly typed one throws.
 */
#include "data/HelpDataItem.h"

#include "data/MasterJson.h"

void from_json(const nlohmann::json& j, HelpDataItem& item) {
  MasterJson::ExpectObject(j, "help page");
  MasterJson::Read(j, "Id", item.Id);
  MasterJson::Read(j, "Name", item.Name);
  MasterJson::Read(j, "Description", item.Description);
  MasterJson::Read(j, "PictID", item.PictID);
  MasterJson::Read(j, "HelpCategory", item.HelpCategory);
  MasterJson::Read(j, "Params", item.Params);
}
