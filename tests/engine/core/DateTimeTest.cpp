/*
 * Pins down DateTime's calendar arithmetic in ticks, its text patterns, and the Clock that
 * DateTime::Now reads. Known dates go to ticks and back, so an error in either direction shows.
 * Clock is static state shared by the tests, and the fixture resets it after each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

class DateTimeTest : public ::testing::Test {
 protected:
  // Without this, a test that leaves the clock pinned or shifted would change what Now returns in
  // the next.
  void TearDown() override { Clock::Reset(); }
};

TEST_F(DateTimeTest, TicksOfKnownDates) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t ticks;
    int dayOfWeek;
  };
  // A tick is 100 ns, so one second is 10,000,000 of them, as the tail of the 2023 case shows.
  // Ticks count from 1 January of year 1, and weekdays from Sunday = 0: that first day is a
  // Monday, 1.
  const std::vector<Case> cases = {
      {1, 1, 1, 0, 0, 0, 0, 1},
      {1900, 3, 1, 0, 0, 0, 599317056000000000, 4},  // 1900 was no leap year
      {1970, 1, 1, 0, 0, 0, 621355968000000000, 4},
      {2000, 1, 1, 0, 0, 0, 630822816000000000, 6},
      {2000, 2, 29, 23, 59, 59, 630874655990000000, 2},  // 2000 was one
      {2023, 12, 31, 0, 0, 1, 638395776010000000, 0},
      {2024, 2, 29, 12, 34, 56, 638448068960000000, 4},
      {9999, 12, 31, 23, 59, 59, 3155378975990000000, 5},
  };
  for (const Case& c : cases) {
    const DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.Ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
    const DateTime back = DateTime::FromTicks(c.ticks);
    EXPECT_EQ(back.Year(), c.y);
    EXPECT_EQ(back.Month(), c.mo);
    EXPECT_EQ(back.Day(), c.d);
    EXPECT_EQ(back.Hour(), c.h);
    EXPECT_EQ(back.Minute(), c.mi);
    EXPECT_EQ(back.Second(), c.s);
    EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
  }
}

TEST_F(DateTimeTest, FormatsTheGamesPatterns) {
  const DateTime t = DateTime::FromParts(2024, 3, 5, 9, 7, 3);
  EXPECT_EQ(t.Format("yyyy/MM/dd HH:mm"), "2024/03/05 09:07");
  EXPECT_EQ(t.Format("yyyy-MM-dd HH:mm:ss"), "2024-03-05 09:07:03");
  // A single letter drops the leading zero, a doubled one keeps it, and characters that are no
  // pattern letters pass through.
  EXPECT_EQ(t.Format("M月d日 H時"), "3月5日 9時");
}

TEST_F(DateTimeTest, AddingCrossesMonthsYearsAndLeapDays) {
  const DateTime t = DateTime::FromParts(2024, 2, 28, 23, 0, 0);
  EXPECT_EQ(t.AddDays(1).Format("yyyy/MM/dd HH:mm"), "2024/02/29 23:00");
  EXPECT_EQ(t.AddDays(2).Format("yyyy/MM/dd"), "2024/03/01");
  EXPECT_EQ(t.AddDays(-365).Format("yyyy/MM/dd"), "2023/02/28");
  EXPECT_EQ(t.AddSeconds(3600).Format("yyyy/MM/dd HH:mm"), "2024/02/29 00:00");
  // Half a day after 23:00 is 11:00 the next day: fractions of a day count.
  EXPECT_EQ(t.AddDays(0.5).Hour(), 11);
  EXPECT_EQ(DateTime::FromTicks(0).AddDays(-1).Ticks(), 0);  // clamped, not wrapped
  EXPECT_EQ(DateTime::FromTicks(DateTime::kMaxTicks).AddDays(1).Ticks(), DateTime::kMaxTicks);
}

TEST_F(DateTimeTest, OutOfRangeFieldsAreRefusedWithAWarning) {
  struct Case {
    int y, mo, d, h, mi, s;
  };
  for (const Case c : {Case{2023, 2, 29, 0, 0, 0}, Case{2024, 13, 1, 0, 0, 0}, Case{2024, 4, 31, 0, 0, 0},
                       Case{0, 1, 1, 0, 0, 0}, Case{2024, 1, 1, 24, 0, 0}, Case{2024, 1, 1, 0, 60, 0},
                       Case{2024, 1, 0, 0, 0, 0}}) {
    LogCapture log;
    // 0 is also the tick count of 1 January of year 1, so the warning is what tells a refusal from
    // that date.
    EXPECT_EQ(DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s).Ticks(), 0);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "date out of range"));
  }
}

TEST_F(DateTimeTest, NowCanBePinnedAndShifted) {
  const int64_t noon = DateTime::FromParts(2024, 5, 1, 12, 0, 0).Ticks();
  Clock::SetFixed(noon);
  EXPECT_EQ(DateTime::Now().Ticks(), noon);
  // Drops the pin, so that the offset is measured on the running clock.
  Clock::Reset();
  Clock::SetOffset(DateTime::kTicksPerDay);
  const int64_t shifted = DateTime::Now().Ticks() - Clock::SystemNow();
  EXPECT_NEAR(static_cast<double>(shifted), static_cast<double>(DateTime::kTicksPerDay), 1e7);  // within 1 s
}

TEST_F(DateTimeTest, SystemNowIsAPlausibleLocalTime) {
  const DateTime now = DateTime::FromTicks(Clock::SystemNow());
  EXPECT_GE(now.Year(), 2024);
  EXPECT_LT(now.Year(), 2200);
}

}  // namespace
}  // namespace eng
