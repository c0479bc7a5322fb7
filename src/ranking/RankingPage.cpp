/*
 * Turns one JSON answer into typed rows that RankingList can take. Read walks the "results" array,
 * has ReadRow check and convert each element, then filters by the Ignore flag and the season. Each
 * kept row remembers its position in the answer, and AtPlaces later turns these positions into
 * places, so the page itself needs no knowledge of where in the term it was read.
 */
#include "ranking/RankingPage.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "data/GameConstants.h"
#include "engine/core/Log.h"
#include "engine/net/BoundedJson.h"
#include "engine/net/ParseClient.h"

using json = nlohmann::json;

namespace {

// Gives the number only when it is an integer that fits 32 bits: 2147483647 passes, 2147483648 and
// 5.0 do not. Unsigned values are compared as unsigned first, because a huge one read as long long
// could turn negative.
std::optional<int> Int32(const json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned())
    return value.get<unsigned long long>() <= INT32_MAX ? std::optional<int>(value.get<int>()) : std::nullopt;
  const auto wide = value.get<long long>();
  if (wide < INT32_MIN || wide > INT32_MAX) return std::nullopt;
  return static_cast<int>(wide);
}

// The json value() call with a default covers a missing key but throws on one of another type, so
// the flags are checked here before they are read that way.
bool IsBoolOrAbsent(const json& row, const char* key) {
  const auto it = row.find(key);
  return it == row.end() || it->is_boolean();
}

const json* Member(const json& row, const char* key) {
  const auto it = row.find(key);
  return it == row.end() ? nullptr : &*it;
}

// One fetched row, or nothing when its fields do not have the ranking's types and ranges.
std::optional<RankingData> ReadRow(const json& row) {
  if (!row.is_object()) return std::nullopt;
  const json* name = Member(row, "Name");
  const json* score = Member(row, "Score");
  const json* userName = Member(row, "UserName");
  const json* season = Member(row, "Season");
  const json* updatedAt = Member(row, "updatedAt");
  const json* objectId = Member(row, "objectId");
  if (!name || !name->is_string() || !score || !userName || !userName->is_string() || !season || !updatedAt ||
      !updatedAt->is_string() || !objectId || !objectId->is_string() || !IsBoolOrAbsent(row, "Dummy") ||
      !IsBoolOrAbsent(row, "Ignore"))
    return std::nullopt;
  const std::optional<int> scoreValue = Int32(*score), seasonValue = Int32(*season);
  const auto updated = eng::ParseClient::ParseDate(updatedAt->get<std::string>());
  if (!scoreValue || !seasonValue || !updated) return std::nullopt;
  RankingData data;
  data.name = name->get<std::string>();
  data.score = *scoreValue;
  data.updateDate = *updated;
  data.userName = userName->get<std::string>();
  data.season = *seasonValue;
  data.isDummy = row.value("Dummy", false);
  data.objectId = objectId->get<std::string>();
  return data;
}

}  // namespace

std::shared_ptr<const RankingPage> RankingPage::Read(const json& body, int limit,
                                                     const std::string& ownUserName) {
  const auto results = body.find("results");
  if (results == body.end() || !results->is_array()) return nullptr;
  auto page = std::make_shared<RankingPage>();
  // A count that is not a whole number of rows is no count (CountError); one past
  // what a list can show counts as that many, so sums of counts cannot overflow.
  if (const auto count = body.find("count"); count != body.end() && count->is_number_integer()) {
    constexpr auto kMax = static_cast<unsigned long long>(RankingList::kMaxPlaces);
    // The limit is applied before the cast to signed: 3000000 becomes 2000000. A negative count
    // leaves the field empty.
    if (count->is_number_unsigned())
      page->count = static_cast<long long>(std::min(count->get<unsigned long long>(), kMax));
    else if (count->get<long long>() >= 0)
      page->count = std::min<long long>(count->get<long long>(), RankingList::kMaxPlaces);
  }
  int position = 0;
  for (const json& row : *results) {
    if (position >= limit) {
      eng::Log::Warning("ranking: an answer held more rows than the " + std::to_string(limit) + " asked for");
      break;
    }
    // ReadRow has to come first: its success proves that the row is an object and that "Ignore" is
    // a boolean or absent, which the value() call below relies on.
    std::optional<RankingData> data = ReadRow(row);
    if (!data) {
      eng::Log::Warning("ranking: a row the game cannot read is left out: " + eng::ExcerptJson(row));
    } else if (row.value("Ignore", false) && data->userName != ownUserName) {
      eng::Log::Warning("ranking: an ignored row of another player is left out");
    } else if (data->season != GameConstants::SEASON_NUM) {
      eng::Log::Warning("ranking: a row of season " + std::to_string(data->season) + " is left out");
    } else {
      // Taken from the first row that is kept, not the first of the answer, and as the raw text,
      // not the parsed local date.
      if (page->rows.empty()) page->firstUpdatedAt = row["updatedAt"].get<std::string>();
      page->rows.push_back(std::move(*data));
      page->positions.push_back(position);
    }
    // Left-out rows advance the position too, so a gap stays a gap: if the second of three rows is
    // unreadable, the positions are 0 and 2.
    ++position;
  }
  return page;
}

// A step of 1 suits an answer in ranking order, -1 one read backwards: with first 49 and step -1,
// positions 0 and 2 give places 49 and 47.
std::vector<RankingList::Placed> RankingPage::AtPlaces(int first, int step) const {
  std::vector<RankingList::Placed> placed;
  for (size_t i = 0; i < rows.size(); ++i) placed.push_back({first + step * positions[i], rows[i]});
  return placed;
}
