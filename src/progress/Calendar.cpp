/*
 * Turns an elapsed day count into a campaign date by adding it to the day number of the start date
 * and converting the sum back. Month lengths and leap years are thus handled by the two
 * conversions alone.
 */
#include "progress/Calendar.h"

namespace {

// Days from 1970-01-01 to a civil date and back (proleptic Gregorian; H. Hinnant's
// algorithms), exact for every 64-bit day count the game can hold.
long long DaysFromCivil(long long y, int m, int d) {
  // January and February count as the last months of the previous year, which puts the leap day at
  // the year's end.
  y -= m <= 2;
  // Shifting negative years first makes the division round down: -1 gives era -1, not 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Calendar::YearMonthDay CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Here 0 stands for March, so 10 and 11 wrap to January and February.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

}  // namespace

Calendar::YearMonthDay Calendar::DateOf(long long days) {
  return CivilFromDays(DaysFromCivil(kStartYear, 1, 1) + days);
}

std::string Calendar::GetDateText(long long days) {
  const auto date = DateOf(days);
  return std::to_string(date.year) + "年" + std::to_string(date.month) + "月";
}
