/*
 * Turns encrypted resource texts into typed tables and answers look-ups by scanning them in file
 * order. A text passes from the reader through decryption and JSON parsing to the from_json of its
 * record type, and each stage reports its failure through a reason string. New tables are built in
 * locals and moved into place only when complete, so a failed load cannot mix old and new content.
 * Look-ups hand out pointers into the tables, which stay valid only until the table is loaded
 * again or replaced.
 */
#include "data/MasterData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/MasterJson.h"
#include "engine/core/Log.h"

namespace {

// A linear scan, so with duplicate ids the first record wins and later ones cannot be reached by
// id.
template <class Item>
const Item* FindById(const std::vector<Item>& items, int id) {
  for (const auto& item : items)
    if (item.Id == id) return &item;
  return nullptr;
}

}  // namespace

template <class Table>
bool MasterData::ParseTable(std::string_view json, Table& table, std::string& why) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // next.
  const auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded()) {
    why = "the decrypted text is not JSON";
    return false;
  }
  // Anything but an object takes end() directly, so one comparison covers both a wrong top level
  // and an absent "Items", and items is dereferenced only when it points at a member.
  const auto items = doc.is_object() ? doc.find("Items") : doc.end();
  if (items == doc.end() || !items->is_array()) {
    why = "the document is not an object with an \"Items\" array";
    return false;
  }
  // Records go into a local table, so the caller's table is untouched when an element fails
  // halfway.
  Table parsed;
  parsed.Items.reserve(items->size());
  size_t index = 0;
  try {
    for (const auto& element : *items) {
      parsed.Items.emplace_back();
      from_json(element, parsed.Items.back());
      // Counted only after the element is mapped, so in the handler index is the failing one: if
      // the third element throws, the message starts with "Items[2]".
      ++index;
    }
  } catch (const std::exception& e) {
    why = "Items[" + std::to_string(index) + "]: " + e.what();
    return false;
  }
  table = std::move(parsed);
  return true;
}

template <class Table>
bool MasterData::DecodeTable(std::string_view cryptText, const Crypt::Key& key, Table& table,
                             std::string& why) {
  const auto json = Crypt::Decrypt(cryptText, key, &why);
  return json && ParseTable(*json, table, why);
}

// The template bodies live in this source file, so other sources can link only against the table
// types instantiated here. A new table type needs a line in both groups.
template bool MasterData::ParseTable(std::string_view, ShiroData&, std::string&);
template bool MasterData::ParseTable(std::string_view, BushoData&, std::string&);
template bool MasterData::ParseTable(std::string_view, AttackPlanData&, std::string&);
template bool MasterData::ParseTable(std::string_view, ItemData&, std::string&);
template bool MasterData::ParseTable(std::string_view, HelpData&, std::string&);
template bool MasterData::DecodeTable(std::string_view, const Crypt::Key&, ShiroData&, std::string&);
template bool MasterData::DecodeTable(std::string_view, const Crypt::Key&, BushoData&, std::string&);
template bool MasterData::DecodeTable(std::string_view, const Crypt::Key&, AttackPlanData&, std::string&);
template bool MasterData::DecodeTable(std::string_view, const Crypt::Key&, ItemData&, std::string&);
template bool MasterData::DecodeTable(std::string_view, const Crypt::Key&, HelpData&, std::string&);

bool MasterData::Load(const ResourceReader& read, const Crypt::Key& key, std::string& error) {
  ShiroData shiro;
  BushoData busho;
  AttackPlanData plans;
  ItemData items;
  HelpData help;
  auto loadOne = [&](const char* name, auto& table) {
    const auto text = read(name);
    // Preset for the case where read returns nothing; once there is a text, a decoding failure
    // replaces it with its own cause.
    std::string why = "the resource is missing";
    if (text && DecodeTable(*text, key, table, why)) return true;
    error = std::string(name) + ": " + why;
    return false;
  };
  if (!loadOne(kShiroResource, shiro) || !loadOne(kBushoResource, busho)) return false;
  CheckBushoDuplicates(busho);
  if (!loadOne(kAttackPlanResource, plans)) return false;
  DrawDice(plans);
  if (!loadOne(kItemResource, items) || !loadOne(kHelpResource, help)) return false;
  // Reached only after all five resources have decoded. A return above this point leaves the
  // members as they were.
  shiroData_ = std::move(shiro);
  bushoData_ = std::move(busho);
  attackPlanData_ = std::move(plans);
  itemData_ = std::move(items);
  helpData_ = std::move(help);
  return true;
}

void MasterData::CheckBushoDuplicates(const BushoData& data) {
  std::vector<int> seenIds;
  // The views point into the names held by data, which therefore must not change during the check.
  std::vector<std::string_view> seenNames;
  for (const auto& busho : data.Items) {
    if (std::find(seenIds.begin(), seenIds.end(), busho.Id) != seenIds.end())
      eng::Log::Error("bushoId dup " + std::to_string(busho.Id));
    else
      seenIds.push_back(busho.Id);
    if (std::find(seenNames.begin(), seenNames.end(), busho.Name) != seenNames.end())
      eng::Log::Error("bushoName dup " + busho.Name + " Id=" + std::to_string(busho.Id));
    else
      seenNames.push_back(busho.Name);
  }
}

void MasterData::DrawDice(AttackPlanData& data) {
  for (auto& plan : data.Items) plan.SetDiceNums();
  for (auto& plan : data.Items) plan.CutDiceNumsAtZero();
}

const ShiroDataItem* MasterData::GetShiroDataItem(int id) const { return FindById(shiroData_.Items, id); }
const BushoDataItem* MasterData::GetBushoDataItem(int id) const { return FindById(bushoData_.Items, id); }
const AttackPlanDataItem* MasterData::GetAttackPlanDataItem(int id) const {
  return FindById(attackPlanData_.Items, id);
}
const ItemDataItem* MasterData::GetItemData(int id) const { return FindById(itemData_.Items, id); }

// The callback runs inside a range loop over the live table, so it must not load or replace that
// table.
void MasterData::LoopShiroDataItem(const std::function<void(const ShiroDataItem&)>& callback) const {
  for (const auto& item : shiroData_.Items) callback(item);
}

void MasterData::LoopBushoDataItem(const std::function<void(const BushoDataItem&)>& callback) const {
  for (const auto& item : bushoData_.Items) callback(item);
}

int MasterData::CalcNbBusho(int shiroId) const {
  return static_cast<int>(std::count_if(bushoData_.Items.begin(), bushoData_.Items.end(),
                                        [&](const BushoDataItem& b) { return b.ShiroId == shiroId; }));
}

int MasterData::CalcNbShiro(int areaId) const {
  return static_cast<int>(std::count_if(shiroData_.Items.begin(), shiroData_.Items.end(),
                                        [&](const ShiroDataItem& s) { return s.AreaId == areaId; }));
}

std::vector<const HelpDataItem*> MasterData::GetHelpDataItemsByTutorialId(int id) const {
  std::vector<const HelpDataItem*> pages;
  // Integer division puts a page id and its tutorial on one number: id 203 gives 2 and so selects
  // pages 200 to 299.
  for (const auto& page : helpData_.Items)
    if (page.TutorialId() == id / 100) pages.push_back(&page);
  return pages;
}

std::vector<const HelpDataItem*> MasterData::GetHelpDataItemsByHelpCategory(int helpCategory,
                                                                            bool anyRegionCleared) const {
  std::vector<const HelpDataItem*> pages;
  for (const auto& page : helpData_.Items)
    if (page.HelpCategory == helpCategory && (anyRegionCleared || !page.IsHiddenUntilFirstClear()))
      pages.push_back(&page);
  return pages;
}
