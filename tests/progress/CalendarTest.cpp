/*
 * Checks the conversion of a day count into a year, month and day, and of a day of the month into
 * its third.
 */
#include <gtest/gtest.h>

#include "progress/Calendar.h"

TEST(Calendar, DaysCountFromTheFirstOfJanuary1560) {
  struct Case {
    long long days;
    const char* text;
  };
  // Day 0 is 1 January, so day 30 is still in January and day 31 is 1 February.
  const Case cases[] = {
      {0, "1560年1月"},
      {30, "1560年1月"},
      {31, "1560年2月"},
      {59, "1560年2月"},  // 1560 is a leap year
      {60, "1560年3月"},
      {365, "1560年12月"},
      {366, "1561年1月"},
      {366 + 58, "1561年2月"},
      {366 + 59, "1561年3月"},  // 1561 is not
      {366 + 365 + 365 + 365, "1564年1月"},
      {146097, "1960年1月"},           // one whole Gregorian cycle
      {2147483647LL, "5881170年7月"},  // the largest day count an int holds
  };
  for (const auto& c : cases) EXPECT_EQ(Calendar::GetDateText(c.days), c.text) << c.days;
  // A leap year, January and 27 more days: 424 is 28 February 1561.
  const auto date = Calendar::DateOf(366 + 31 + 27);
  EXPECT_EQ(date.year, 1561);
  EXPECT_EQ(date.month, 2);
  EXPECT_EQ(date.day, 28);
}

TEST(Calendar, ThirdsOfTheMonth) {
  // Day 31 stays in the last third, though (31 - 1) / 10 would give 3.
  const int terms[][2] = {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {31, 2}};
  for (const auto& t : terms) EXPECT_EQ(Calendar::GetTerm(t[0]), t[1]) << t[0];
}
