// The daily reward's item and count, and its notice text.
#include <gtest/gtest.h>

#include "campaign/opening/DailyReward.h"

namespace {

TEST(DailyRewardTest, OddDaysGiveKobanTicketsEvenDaysRiceTicketsAndTheExtensionDoubles) {
  struct Case {
    const char* what;
    int due;
    bool released;
    int day;
    bool extended;
    // No value means no grant at all, not a grant of zero. The row with 0 due expects this on a
    // released odd day with the extension on.
    std::optional<DailyReward::Grant> grant;
  } cases[] = {
      {"the 15th is odd: koban tickets", 3, true, 15, false, DailyReward::Grant{110, 3}},
      {"the 16th is even: rice tickets", 3, true, 16, false, DailyReward::Grant{100, 3}},
      {"the 1st", 2, true, 1, false, DailyReward::Grant{110, 2}},
      {"the 31st", 9, true, 31, false, DailyReward::Grant{110, 9}},
      {"the extension doubles the count", 3, true, 16, true, DailyReward::Grant{100, 6}},
      {"nothing due", 0, true, 15, true, std::nullopt},
      {"not released yet", 3, false, 15, false, std::nullopt},
  };
  // Comparing whole optionals checks item and count together: day 16 with 3 due and the extension
  // must give exactly item 100, count 6.
  for (const Case& c : cases)
    EXPECT_EQ(DailyReward::Decide(c.due, c.released, c.day, c.extended), c.grant) << c.what;
}

// The count is printed as passed in: the second case hands over 6 and reads 6, so the flag only
// adds the second line.
TEST(DailyRewardTest, TheNoticeNamesItemAndCountAndTellsOfTheDoubling) {
  EXPECT_EQ(DailyReward::NoticeText("小判券", 3, false), "小判券を3枚獲得しました！");
  EXPECT_EQ(DailyReward::NoticeText("お米券", 6, true),
            "お米券を6枚獲得しました！\n<size=32>拡張済のため通常の２倍！</size>");
}

}  // namespace
