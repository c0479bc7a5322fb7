#pragma once
// The campaign's calendar: elapsed days counted from 1 January 1560 on the
// Gregorian calendar, shown as "{year}年{month}月", and the thirds of a month.
#include <string>

class Calendar {
 public:
  static constexpr int kStartYear = 1560;

  struct YearMonthDay {
    long long year = kStartYear;
    int month = 1;
    int day = 1;
  };
  // 1 January 1560 plus `days` whole days.
  static YearMonthDay DateOf(long long days);
  // "1560年1月" for day 0, "1560年2月" for day 31, "1561年1月" for day 366.
  static std::string GetDateText(long long days);
  // The third of the month (上旬, 中旬, 下旬) a day of the month falls in: 0, 1 or 2.
  static int GetTerm(int day) { return day <= 10 ? 0 : day <= 20 ? 1 : 2; }
};
