/*
 * Condenses the campaign records of one region into counts, ratios and spreads, and writes them as
 * text or JSON. SimulationTable::Of does the counting in one pass over the records and sorts and
 * names the results afterwards; ToText and ToJson only read the finished table, so both report the
 * same figures. The two free functions at the end join the tables of several regions.
 */
#include "rules/simulation/SimulationTable.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "data/AttackPlanDataItem.h"

namespace {

using Json = nlohmann::ordered_json;

// The techniques' families, as the master data names them.
std::string CategoryName(int category) {
  switch (category) {
    case AttackPlanDataItem::FUSA:
      return "FUSA";
    case AttackPlanDataItem::KYOKO:
      return "KYOKO";
    case AttackPlanDataItem::CHOHATSU:
      return "CHOHATSU";
    case AttackPlanDataItem::HOBAKU:
      return "HOBAKU";
    case AttackPlanDataItem::RYUGEN:
      return "RYUGEN";
    case AttackPlanDataItem::RIKAN:
      return "RIKAN";
    case AttackPlanDataItem::HIKINUKI:
      return "HIKINUKI";
    default:
      return std::to_string(category);
  }
}

constexpr const char* kReasonNames[] = {"仕官", "大名", "家臣", "捕縛", "引抜"};

std::string ReasonName(int reason) {
  // The bound must match the length of `kReasonNames`; a reason outside 0 to 4 is shown as its
  // number.
  return reason >= 0 && reason < 5 ? kReasonNames[reason] : std::to_string(reason);
}

std::string LostReasonName(int reason) {
  switch (reason) {
    case 1:
      return "rice ran out";
    case 2:
      return "army spent";
    default:
      return "reason " + std::to_string(reason);
  }
}

// Holds at most 255 bytes and cuts off the rest, which is why longer lines are joined from several
// pieces. Strings must be passed as `c_str()`, since the arguments go straight to snprintf.
std::string Format(const char* format, auto... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

std::string Percent(const Ratio& r) { return Format("%d/%d (%.0f%%)", r.hits, r.tries, r.Rate() * 100); }

std::string SpreadText(const Spread& s) {
  // A dash keeps "no values" apart from a spread whose values are really 0.
  if (s.count == 0) return "-";
  return Format("median %d, p25-p75 %d-%d, min-max %d-%d (n=%d)", s.median, s.p25, s.p75, s.min, s.max,
                s.count);
}

Json ToJson(const Spread& s) {
  return Json{{"count", s.count},   {"min", s.min}, {"p25", s.p25},
              {"median", s.median}, {"p75", s.p75}, {"max", s.max}};
}

Json ToJson(const Ratio& r) { return Json{{"hits", r.hits}, {"tries", r.tries}}; }

}  // namespace

// Takes its own copy of the values, so sorting leaves the caller's list in its order.
Spread Spread::Of(std::vector<int> values) {
  Spread s;
  s.count = static_cast<int>(values.size());
  // Must come before the quartiles: with no values, `size() - 1` would wrap around and `front()`
  // would be undefined.
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  // Rounds the position down and picks an existing value, without averaging neighbours: for 10,
  // 20, 30, 40 the positions are 0, 1 and 2, so p25 is 10, the median 20 and p75 30.
  const auto at = [&values](int quarter) { return values[(values.size() - 1) * quarter / 4]; };
  s.min = values.front();
  s.p25 = at(1);
  s.median = at(2);
  s.p75 = at(3);
  s.max = values.back();
  return s;
}

SimulationTable SimulationTable::Of(int region, const std::vector<CampaignRecord>& records,
                                    const SimulationNames& names) {
  SimulationTable t;
  t.region = region;
  if (auto it = names.regions.find(region); it != names.regions.end()) t.regionName = it->second;
  std::map<int, int> firstClearOf;  // player -> play count
  std::set<int> players;
  std::vector<int> days, rice;
  std::map<int, std::vector<int>> castleDays;
  std::vector<int> castleOrder;
  std::map<int, int> joinTimes;
  for (const CampaignRecord& r : records) {
    if (r.region != region) continue;
    ++t.campaigns;
    players.insert(r.player);
    // Creates the entry on first use, so a play count at which nobody cleared still shows up with
    // 0 hits. The reference stays valid because other map insertions don't move it.
    Ratio& byCount = t.clearByPlayCount[r.playCount];
    ++byCount.tries;
    if (!r.cleared) ++t.lostByReason[r.gameOverReason];
    if (r.cleared) {
      ++byCount.hits;
      // The first cleared record seen wins, so a player's records must come in playing order:
      // clears at play 3 and then 5 count as 3, but in reverse order they would count as 5.
      if (!firstClearOf.count(r.player)) firstClearOf[r.player] = r.playCount;
      days.push_back(r.days);
      rice.push_back(r.kome);
    }
    // Runs for lost campaigns too, so castles taken before a defeat count here, while the region's
    // days and rice come from cleared ones only.
    for (auto [castle, d] : r.castleDays) {
      // Remembers the order in which castles first appear, since the map itself sorts by id. The
      // test must precede the next line, which creates the entry.
      if (!castleDays.count(castle)) castleOrder.push_back(castle);
      castleDays[castle].push_back(d);
    }
    for (const CampaignRecord::Attack& a : r.attacks) {
      ++t.techniques.tries;
      // `fired` adds 1 or 0, so every attack counts as a try and only the fired ones as hits.
      t.techniques.hits += a.fired;
      ++t.techniquesByCategory[a.planCategory].tries;
      t.techniquesByCategory[a.planCategory].hits += a.fired;
    }
    t.capture.tries += r.captureTries;
    t.capture.hits += r.captureWins;
    t.recruit.tries += r.recruitTries;
    t.recruit.hits += r.recruitWins;
    for (auto [busho, reason] : r.joins) {
      ++t.joinsByReason[reason];
      ++joinTimes[busho];
    }
  }
  t.players = static_cast<int>(players.size());
  std::vector<int> firsts;
  for (auto [player, count] : firstClearOf) firsts.push_back(count);
  t.firstClear = Spread::Of(firsts);
  // Everyone in `firstClearOf` is also in `players`, so this can't go below 0: ten players with
  // seven first clears leave 3.
  t.neverCleared = t.players - static_cast<int>(firsts.size());
  t.regionDays = Spread::Of(days);
  t.riceAtClear = Spread::Of(rice);
  for (int id : castleOrder) {
    auto name = names.castles.find(id);
    // A castle without a collected name keeps its row, with an empty name beside the id.
    t.castles.push_back({id, name == names.castles.end() ? "" : name->second, Spread::Of(castleDays[id])});
  }
  for (auto [id, times] : joinTimes) {
    auto name = names.busho.find(id);
    t.joined.push_back({id, name == names.busho.end() ? "" : name->second, times});
  }
  // The rows arrive in id order from the map, and the stable sort keeps that order among equal
  // counts, so the same records give the same table.
  std::stable_sort(t.joined.begin(), t.joined.end(),
                   [](const Joined& a, const Joined& b) { return a.times > b.times; });
  return t;
}

std::string SimulationTable::ToText() const {
  std::string out =
      Format("region %d %s: %d campaigns by %d players\n", region, regionName.c_str(), campaigns, players);
  out += "  clear rate by play count:\n";
  for (const auto& [count, ratio] : clearByPlayCount)
    out += Format("    play %2d  %s\n", count, Percent(ratio).c_str());
  out += "  first clear at play count: " + SpreadText(firstClear) +
         Format("; never cleared: %d of %d players\n", neverCleared, players);
  out += "  lost:";
  for (const auto& [reason, n] : lostByReason) out += " " + LostReasonName(reason) + " " + std::to_string(n);
  out += "\n";
  out += "  days per region (cleared): " + SpreadText(regionDays) + "\n";
  out += "  rice left at the clear: " + SpreadText(riceAtClear) + "\n";
  out += "  days per castle:\n";
  for (const Castle& c : castles)
    out += Format("    %-10s %5d  ", c.name.c_str(), c.id) + SpreadText(c.days) + "\n";
  out += "  techniques fired: " + Percent(techniques) + "\n";
  for (const auto& [category, ratio] : techniquesByCategory)
    out += Format("    %-9s %s\n", CategoryName(category).c_str(), Percent(ratio).c_str());
  out += "  capture (捕縛) success: " + Percent(capture) + "\n";
  out += "  recruit (引抜) success: " + Percent(recruit) + "\n";
  out += "  joins by reason:";
  for (const auto& [reason, n] : joinsByReason) out += " " + ReasonName(reason) + " " + std::to_string(n);
  out += Format("\n  warlords that joined: %zu different; most often:", joined.size());
  // Lists at most eight warlords, though the count before it covers all of them.
  for (size_t i = 0; i < joined.size() && i < 8; ++i)
    out += Format(" %s %d,", joined[i].name.c_str(), joined[i].times);
  // Removes the comma after the last name; with no joins the text ends in the colon, which must
  // stay.
  if (!joined.empty()) out.pop_back();
  out += "\n";
  return out;
}

std::string SimulationTable::ToJson() const {
  Json clear = Json::object();
  // The leading `::` is needed because this member function hides the free ToJson helpers. Keys
  // are added in the map's numeric order, so play 2 stays ahead of play 10.
  for (const auto& [count, ratio] : clearByPlayCount) clear[std::to_string(count)] = ::ToJson(ratio);
  Json castleRows = Json::array();
  for (const Castle& c : castles)
    castleRows.push_back({{"id", c.id}, {"name", c.name}, {"days", ::ToJson(c.days)}});
  Json categories = Json::object();
  for (const auto& [category, ratio] : techniquesByCategory)
    categories[CategoryName(category)] = ::ToJson(ratio);
  Json lost = Json::object();
  for (const auto& [reason, n] : lostByReason) lost[LostReasonName(reason)] = n;
  Json reasons = Json::object();
  for (const auto& [reason, n] : joinsByReason) reasons[ReasonName(reason)] = n;
  Json joins = Json::array();
  for (const Joined& j : joined) joins.push_back({{"id", j.id}, {"name", j.name}, {"times", j.times}});
  // The ordered JSON type keeps the keys in the order written here.
  Json table{{"region", region},
             {"regionName", regionName},
             {"campaigns", campaigns},
             {"players", players},
             {"clearByPlayCount", clear},
             {"firstClear", ::ToJson(firstClear)},
             {"neverCleared", neverCleared},
             {"lostByReason", lost},
             {"regionDays", ::ToJson(regionDays)},
             {"riceAtClear", ::ToJson(riceAtClear)},
             {"castles", castleRows},
             {"techniques", ::ToJson(techniques)},
             {"techniquesByCategory", categories},
             {"capture", ::ToJson(capture)},
             {"recruit", ::ToJson(recruit)},
             {"joinsByReason", reasons},
             {"joined", joins}};
  return table.dump(2);
}

std::string TablesText(const std::vector<SimulationTable>& tables) {
  std::string out;
  for (const SimulationTable& t : tables) out += t.ToText() + "\n";
  return out;
}

std::string TablesJson(const std::vector<SimulationTable>& tables) {
  Json all = Json::array();
  // Parsed back so that each table is nested as an object; adding the text itself would store it
  // as one escaped string.
  for (const SimulationTable& t : tables) all.push_back(Json::parse(t.ToJson()));
  return all.dump(2) + "\n";
}
