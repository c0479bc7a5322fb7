#pragma once
// Local date and time as the game stores it: ticks of 100 ns since 0001-01-01 00:00
// on the proleptic Gregorian calendar, in the device's local time zone.
// DateTime::Now() reads Clock, which tests and the headless driver can pin or shift.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace eng {

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  // Clamped to [0, kMaxTicks].
  static DateTime FromTicks(int64_t ticks);
  // Fields out of range (month 13, day 31 of April...) give nothing valid: returns 0001-01-01.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime Now();  // local time from Clock
  // The local date-time of a system time in whole seconds (a file's time, say).
  static DateTime FromSystemSeconds(std::time_t seconds);

  int64_t Ticks() const { return ticks_; }
  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31
  int Hour() const;
  int Minute() const;
  int Second() const;
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday

  DateTime AddDays(double days) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddTicks(int64_t ticks) const;

  // Replaces yyyy, MM, dd, HH, mm, ss (zero-padded) and M, d, H (unpadded); any other
  // character is copied. Format("yyyy/MM/dd HH:mm") -> "2024/03/05 09:07".
  std::string Format(std::string_view pattern) const;

  static bool IsValidDate(int year, int month, int day);
  static int DaysInMonth(int year, int month);

  auto operator<=>(const DateTime&) const = default;

 private:
  constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
  int64_t ticks_ = 0;
};

// Where "now" comes from: the system clock in the local time zone, shifted by an
// offset, or a fixed moment. Tests pin it; the driver can move the day forward.
class Clock {
 public:
  static int64_t Current();              // local ticks now
  static void SetFixed(int64_t ticks);   // Current() returns exactly this until Reset
  static void SetOffset(int64_t ticks);  // added to the system time
  static void Reset();                   // back to the plain system clock
  static int64_t SystemNow();            // local ticks from the system clock, no offset
};

}  // namespace eng
