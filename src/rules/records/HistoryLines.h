#pragma once
// The chronicle's story as text: what each stored entry "{kind},{day},{id}" says,
// and the order the lines are written in, a month heading before the first entry
// of each in-game month. An entry that cannot be told (not three whole numbers, a
// negative day, an unknown castle or warlord) is written as its raw text, with a
// log line: the player still sees that something happened there, and a damaged
// entry never costs the rest of the story.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MasterData;

class HistoryLines {
 public:
  // Kinds of entries. A join is kJoinBase + the join's reason (JoinBushoInfo::kReason).
  static constexpr int kStart = 1;
  static constexpr int kOccupation = 2;
  static constexpr int kGameOver = 3;  // closing entry of the game-over screen, never stored
  static constexpr int kClear = 4;     // closing entry of the clear screen, never stored
  static constexpr int kJoinBase = 10;
  static constexpr std::string_view kGameOverEntry = "3,0,0";
  static constexpr std::string_view kClearEntry = "4,0,0";

  struct Entry {
    int kind = 0;
    int day = 0;
    int id = 0;
  };
  // "{kind},{day},{id}" with decimal integers and a day of 0 or more; none otherwise.
  static std::optional<Entry> Parse(std::string_view text);
  // "<size=40>1560年2月</size>" for day 40.
  static std::string MonthHeading(int day);

  explicit HistoryLines(const MasterData& data) : data_(data) {}

  // What the entry says ("稲葉山城を攻め落とす。"); its raw text for an unknown kind, and,
  // logged, when the castle or warlord it names is unknown.
  std::string LineOf(const Entry& entry, std::string_view raw) const;
  // The lines in writing order: each entry's line, preceded by its month's heading
  // the first time that month comes up. An entry that does not parse has no month:
  // its raw text follows the lines before it, logged.
  std::vector<std::string> Lines(const std::vector<std::string>& entries) const;

 private:
  std::optional<std::string> ShiroName(int id) const;
  std::optional<std::string> BushoName(int id) const;

  const MasterData& data_;
};
