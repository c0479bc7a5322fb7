#pragma once
// The daily reward handed out at the end of the opening sequence: tickets due from
// the calendar, of the koban ticket on an odd day of the month and of the rice
// ticket on an even one, twice as many with the extension.
#include <optional>
#include <string>
#include <string_view>

class DailyReward {
 public:
  static constexpr std::string_view kNoticeTitle = "デイリー報酬";
  static constexpr int kNoticeSe = 19;

  struct Grant {
    int itemId = 0;
    int num = 0;
    bool operator==(const Grant&) const = default;
  };

  // Nothing while no ticket is due or the daily reward is not released yet.
  static std::optional<Grant> Decide(int dueCount, bool released, int dayOfMonth, bool extended);
  // "{item}を{num}枚獲得しました！", with the extension's line below it.
  static std::string NoticeText(std::string_view itemName, int num, bool extended);
};
