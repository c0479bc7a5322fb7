/*
 * Maps one JSON castle to its record and fits its list of words into the two fixed slots.
 */
#include "data/ShiroDataItem.h"

#include <vector>

#include "data/MasterJson.h"
#include "engine/core/Log.h"

void from_json(const nlohmann::json& j, ShiroDataItem& item) {
  MasterJson::ExpectObject(j, "castle");
  MasterJson::Read(j, "Id", item.Id);
  MasterJson::Read(j, "AreaId", item.AreaId);
  MasterJson::Read(j, "Name", item.Name);
  MasterJson::Read(j, "PosX", item.PosX);
  MasterJson::Read(j, "PosY", item.PosY);
  MasterJson::Read(j, "Power", item.Power);
  std::vector<std::string> words;
  // Read into a vector first, because the list may have any length; a single word fills [0] and
  // leaves [1] as it was.
  MasterJson::Read(j, "Words", words);
  if (words.size() > item.Words.size())
    eng::Log::Warning("castle " + std::to_string(item.Id) + " has more than two Words; the rest are ignored");
  for (size_t i = 0; i < item.Words.size() && i < words.size(); ++i) item.Words[i] = words[i];
}
