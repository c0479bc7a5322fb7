/*
 * Turns tick counts into calendar fields and back, and supplies the current local time.
 * Construction from parts goes through DaysFromCivil, the date getters and Format go back through
 * CivilFromDays, and the time-of-day getters are plain remainders of the tick count. FromTicks,
 * FromParts and the Add methods keep the count within 0 and kMaxTicks, which those divisions rely
 * on. Now takes its ticks from Clock, whose pinned moment or offset lives in one process-wide
 * state until Reset.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Days since 0001-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm,
// shifted from the 1970 epoch).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from 1 March here, so a leap day falls at the end of its year and January
  // and February belong to the year before.
  y -= m <= 2;
  // An era is 400 years or 146097 days, after which the calendar repeats. The y - 399 makes the
  // division round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // (153 * mp + 2) / 5 gives the days before month mp, with March as 0. For 0001-01-01 the year
  // becomes 0 and mp is 10, so doy is 306; the return line then takes off 719468 - 719162 = 306
  // and gives day 0.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  constexpr int64_t kDaysFrom0001To1970 = 719162;
  return era * 146097 + doe - 719468 + kDaysFrom0001To1970;
}

struct Civil {
  int year, month, day;
};

// The inverse of DaysFromCivil, with the same March-based year. Day 0 gives z = 306, yoe = 0 and
// mp = 10, which turns back into day 1, month 1, and the year goes up by one to 1.
Civil CivilFromDays(int64_t days) {
  const int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365, so that the last day of a leap year does not
  // spill into the next year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

struct ClockState {
  std::optional<int64_t> fixed;
  int64_t offset = 0;
};

// Built on first use, so Clock also works when called while other statics are being initialised.
ClockState& State() {
  static ClockState state;
  return state;
}

// Pads with zeros up to width and never cuts a longer number. The size is compared first because
// the unsigned subtraction would wrap.
void AppendNumber(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

DateTime DateTime::FromTicks(int64_t ticks) { return DateTime(std::clamp<int64_t>(ticks, 0, kMaxTicks)); }

bool DateTime::IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

// Returns 0 for a month outside 1 to 12. By the century rule 1900 has 28 days in February and 2000
// has 29.
int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59) {
    Log::Warning("date out of range: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                 std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                 std::to_string(second));
    return DateTime();
  }
  // The day count is 64-bit, so the whole sum is too; seconds since year 1 do not fit in 32 bits.
  const int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime(seconds * kTicksPerSecond);
}

DateTime DateTime::Now() { return FromTicks(Clock::Current()); }

int DateTime::Year() const { return CivilFromDays(ticks_ / kTicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / kTicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const {
  return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }

// Stops at either end of the range instead of wrapping. The upper test subtracts from kMaxTicks
// because adding first could overflow.
DateTime DateTime::AddTicks(int64_t ticks) const {
  if (ticks > 0 && ticks_ > kMaxTicks - ticks) return DateTime(kMaxTicks);
  if (ticks < 0 && ticks_ < -ticks) return DateTime(0);
  return DateTime(ticks_ + ticks);
}

DateTime DateTime::AddSeconds(double seconds) const {
  const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
  // Written as a negated comparison so that not-a-number is caught as well, and ends up at 0. The
  // check must come before the cast, which is undefined for values an int64_t can't hold.
  if (!(std::fabs(ticks) < static_cast<double>(kMaxTicks))) return DateTime(ticks > 0 ? kMaxTicks : 0);
  return AddTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400); }

std::string DateTime::Format(std::string_view pattern) const {
  const Civil date = CivilFromDays(ticks_ / kTicksPerDay);
  std::string out;
  size_t i = 0;
  // Consumes the token if the pattern continues with it at i, and otherwise leaves i alone.
  auto take = [&](std::string_view token) {
    if (pattern.substr(i, token.size()) != token) return false;
    i += token.size();
    return true;
  };
  while (i < pattern.size()) {
    // Two-letter tokens must be tried before their one-letter forms, or "MM" would print the
    // unpadded month twice. In March "MMM" gives "033": MM first, then M.
    if (take("yyyy"))
      AppendNumber(out, date.year, 4);
    else if (take("MM"))
      AppendNumber(out, date.month, 2);
    else if (take("dd"))
      AppendNumber(out, date.day, 2);
    else if (take("HH"))
      AppendNumber(out, Hour(), 2);
    else if (take("mm"))
      AppendNumber(out, Minute(), 2);
    else if (take("ss"))
      AppendNumber(out, Second(), 2);
    else if (take("M"))
      AppendNumber(out, date.month, 1);
    else if (take("d"))
      AppendNumber(out, date.day, 1);
    else if (take("H"))
      AppendNumber(out, Hour(), 1);
    else
      out += pattern[i++];
  }
  return out;
}

DateTime DateTime::FromSystemSeconds(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0. A leap second can be reported as 60, which
  // FromParts would reject, so it is held at 59.
  return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   std::min(local.tm_sec, 59));
}

int64_t Clock::SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = now.time_since_epoch();
  const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
  const auto subsecond =
      std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - std::chrono::seconds(seconds))
          .count();
  // The local conversion works in whole seconds, so the fraction is added afterwards: a quarter
  // second is 250,000,000 ns, or 2,500,000 ticks.
  return DateTime::FromSystemSeconds(seconds).Ticks() + subsecond / 100;
}

int64_t Clock::Current() {
  const ClockState& state = State();
  // A fixed moment wins over the offset, which stays stored but is not applied to it.
  if (state.fixed) return *state.fixed;
  return SystemNow() + state.offset;
}

void Clock::SetFixed(int64_t ticks) { State().fixed = ticks; }
void Clock::SetOffset(int64_t ticks) { State().offset = ticks; }
void Clock::Reset() { State() = ClockState{}; }

}  // namespace eng
