/*
 * Keeps the fetched rows in two maps that must agree: place to row, and objectId to place. Put
 * fills both, and Reset empties them together with the page marks, so nothing of an earlier fetch
 * can block a new row.
 */
#include "ranking/RankingList.h"

#include <algorithm>

#include "engine/core/Log.h"

const RankingData* RankingList::At(int place) const {
  const auto it = byPlace_.find(place);
  return it == byPlace_.end() ? nullptr : &it->second;
}

int RankingList::PlaceOf(const std::string& objectId) const {
  const auto it = placeOfObject_.find(objectId);
  return it == placeOfObject_.end() ? 0 : it->second;
}

void RankingList::Reset(int count) {
  count_ = std::clamp(count, 0, kMaxPlaces);
  myRank_ = 0;
  byPlace_.clear();
  placeOfObject_.clear();
  readPages_.clear();
}

void RankingList::Put(std::vector<Placed> rows) {
  for (Placed& placed : rows) {
    // Tested before the objectId is recorded: a row refused here must not leave placeOfObject_
    // naming a place that holds another row.
    if (placed.place < 1 || placed.place > kMaxPlaces || byPlace_.count(placed.place)) continue;
    if (!placed.row.objectId.empty()) {
      const auto [it, fresh] = placeOfObject_.emplace(placed.row.objectId, placed.place);
      if (!fresh && it->second != placed.place) {
        eng::Log::Warning("ranking: row " + placed.row.objectId.substr(0, 32) + " came again at place " +
                          std::to_string(placed.place) + " (listed at " + std::to_string(it->second) +
                          "): dropped");
        continue;
      }
    }
    placed.row.rankNum = placed.place;
    // With a count of 100, a row at place 103 makes it 103.
    count_ = std::max(count_, placed.place);
    byPlace_.emplace(placed.place, std::move(placed.row));
  }
}
