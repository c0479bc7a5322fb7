/*
 * Builds lists of pointers to master records, which own nothing and depend on the master data
 * staying alive. Lists are made by id, by castle or in full, narrowed with Filter and then drawn
 * from.
 */
#include "rules/siege/BushoPick.h"

#include <algorithm>
#include <string>

#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

BushoPick::List BushoPick::Records(const MasterData& data, const std::vector<int>& ids) {
  List records;
  for (int id : ids) {
    if (const auto* busho = data.GetBushoDataItem(id))
      records.push_back(busho);
    else
      eng::Log::Warning("warlord " + std::to_string(id) + " has no master record; left out");
  }
  return records;
}

BushoPick::List BushoPick::InMasterOrder(const MasterData& data, const std::vector<int>& ids) {
  List records;
  // Walking the master data instead of the ids means a repeated id gives one entry and an unknown
  // id drops out without a log line.
  data.LoopBushoDataItem([&](const BushoDataItem& busho) {
    if (Contains(ids, busho.Id)) records.push_back(&busho);
  });
  return records;
}

BushoPick::List BushoPick::All(const MasterData& data) {
  List records;
  data.LoopBushoDataItem([&](const BushoDataItem& busho) { records.push_back(&busho); });
  return records;
}

BushoPick::List BushoPick::OfShiro(const MasterData& data, int shiroId) {
  List records;
  data.LoopBushoDataItem([&](const BushoDataItem& busho) {
    if (busho.ShiroId == shiroId) records.push_back(&busho);
  });
  return records;
}

BushoPick::List BushoPick::Filter(const List& list, const std::function<bool(const BushoDataItem&)>& keep) {
  List kept;
  for (const auto* busho : list)
    if (keep(*busho)) kept.push_back(busho);
  return kept;
}

const BushoDataItem* BushoPick::DrawOne(const List& list) {
  // Range excludes its upper bound, so the index runs from 0 to size - 1; an empty list has no
  // valid index.
  return list[static_cast<size_t>(eng::Random::Shared().Range(0, static_cast<int>(list.size())))];
}

bool BushoPick::Contains(const std::vector<int>& ids, int id) {
  // Linear search, run once per record by the filters that call it, which suits short id lists.
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
