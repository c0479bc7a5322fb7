/*
 * Turns stored chronicle entries into display lines. A raw string is parsed into kind, day and id;
 * the day gives the month heading, and the kind selects a sentence, with a name from the master
 * data where one is needed. A step that fails falls back to the raw string, so an entry yields
 * exactly one line besides its heading.
 */
#include "rules/records/HistoryLines.h"

#include <charconv>
#include <set>

#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/core/Log.h"
#include "progress/Calendar.h"

namespace {

bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" is caught by comparing ptr
  // with the end. A leading minus is accepted, a leading plus or blank is not.
  return ec == std::errc() && ptr == end && !text.empty();
}

// What a warlord's join says, by its reason (JoinBushoInfo::kReason): "{0}" is the name.
constexpr std::string_view kJoinLines[] = {"{0}が仕官。", "{0}が大名となる。", "{0}が家臣となる。",
                                           "{0}を捕縛。配下となる。", "{0}を調略。配下となる。"};

// The pattern must contain "{0}": otherwise find returns npos and replace throws. Only the first
// occurrence is filled.
std::string Fill(std::string_view pattern, std::string_view name) {
  std::string line(pattern);
  line.replace(line.find("{0}"), 3, name);
  return line;
}

}  // namespace

std::optional<HistoryLines::Entry> HistoryLines::Parse(std::string_view text) {
  const size_t first = text.find(',');
  // A missing first comma is passed on as npos; npos + 1 would wrap to 0 and search from the start
  // again.
  const size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  Entry entry;
  // The third field is everything after the second comma, so "1,0,5,6" is refused because "5,6" is
  // not one number.
  if (!ParseInt(text.substr(0, first), entry.kind) ||
      !ParseInt(text.substr(first + 1, second - first - 1), entry.day) ||
      !ParseInt(text.substr(second + 1), entry.id) || entry.day < 0)
    return std::nullopt;
  return entry;
}

std::string HistoryLines::MonthHeading(int day) {
  const Calendar::YearMonthDay date = Calendar::DateOf(day);
  return "<size=40>" + std::to_string(date.year) + "年" + std::to_string(date.month) + "月</size>";
}

std::optional<std::string> HistoryLines::ShiroName(int id) const {
  if (const ShiroDataItem* shiro = data_.GetShiroDataItem(id)) return shiro->Name;
  eng::Log::Warning("chronicle: no castle " + std::to_string(id));
  return std::nullopt;
}

std::optional<std::string> HistoryLines::BushoName(int id) const {
  if (const BushoDataItem* busho = data_.GetBushoDataItem(id)) return busho->Name;
  eng::Log::Warning("chronicle: no warlord " + std::to_string(id));
  return std::nullopt;
}

std::string HistoryLines::LineOf(const Entry& entry, std::string_view raw) const {
  std::optional<std::string> line;
  // Kind 11 gives index 1, the line for becoming a daimyo. Kinds below 10 turn negative and go on
  // to the other branches, as do kinds past the end of the table.
  const int joinReason = entry.kind - kJoinBase;
  if (joinReason >= 0 && joinReason < static_cast<int>(std::size(kJoinLines))) {
    if (const std::optional<std::string> name = BushoName(entry.id))
      line = Fill(kJoinLines[joinReason], *name);
  } else if (entry.kind == kStart || entry.kind == kOccupation) {
    if (const std::optional<std::string> name = ShiroName(entry.id))
      line = Fill(entry.kind == kStart ? "{0}にて起つ。" : "{0}を攻め落とす。", *name);
  } else if (entry.kind == kGameOver) {
    line = "<size=40>志なかばで散る。 </size>";
  } else if (entry.kind == kClear) {
    line = "<size=40>地方統一、成る。 </size>";
  } else {
    return std::string(raw);
  }
  // Empty only when a name lookup failed. The lookup has already logged the id; the warning below
  // adds the entry it came from.
  if (line) return *line;
  eng::Log::Warning("chronicle: the entry \"" + std::string(raw) + "\" names nothing known; shown as it is");
  return std::string(raw);
}

std::vector<std::string> HistoryLines::Lines(const std::vector<std::string>& entries) const {
  std::vector<std::string> lines;
  std::set<std::string> headings;
  for (const std::string& raw : entries) {
    const std::optional<Entry> entry = Parse(raw);
    if (!entry) {
      eng::Log::Warning("chronicle: the entry \"" + raw + "\" does not parse; shown as it is");
      lines.push_back(raw);
      continue;
    }
    std::string heading = MonthHeading(entry->day);
    // The set remembers all headings written so far, not just the last one, so a month that comes
    // up again later gets no second heading. insert copies the string, which leaves it free to be
    // moved into the list.
    if (headings.insert(heading).second) lines.push_back(std::move(heading));
    lines.push_back(LineOf(*entry, raw));
  }
  return lines;
}
