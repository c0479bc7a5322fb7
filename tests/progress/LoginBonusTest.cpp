/*
 * Checks how many tickets a login earns, given the stored tick count of the last grant and the
 * current time.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "progress/LoginBonus.h"

namespace {

int64_t At(int year, int month, int day, int hour, int minute = 0) {
  return eng::DateTime::FromParts(year, month, day, hour, minute).Ticks();
}

}  // namespace

TEST(LoginBonus, TicketsDueFromTheLastGrant) {
  const int64_t grant = At(2018, 3, 20, 23);
  struct Case {
    const char* name;
    int64_t now;
    int tickets;
  };
  // Three tickets for each full 24 hours since the grant, up to 9: 24.5 hours give 1 x 3, and
  // seven days still 9. A new calendar date alone is not enough, and a clock behind the grant
  // gives none.
  const Case cases[] = {
      {"next morning, 9 hours", At(2018, 3, 21, 8), 0},
      {"23 h 59 min", At(2018, 3, 21, 22, 59), 0},
      {"one day and a half hour", At(2018, 3, 21, 23, 30), 3},
      {"two days", At(2018, 3, 22, 23), 6},
      {"three days", At(2018, 3, 23, 23), 9},
      {"seven days", At(2018, 3, 27, 23), 9},
      {"the same moment", grant, 0},
      {"the clock set back", At(2018, 3, 19, 23), 0},
  };
  const std::string stored = std::to_string(grant);
  for (const auto& c : cases) EXPECT_EQ(LoginBonus::TicketsDue(stored, c.now), c.tickets) << c.name;
}

TEST(LoginBonus, NeverGrantedGivesTwoWhateverTheTime) {
  // "0" marks a player without a grant, so the time plays no part.
  for (int64_t now : {int64_t{0}, At(2018, 3, 20, 0), At(2099, 12, 31, 23)})
    EXPECT_EQ(LoginBonus::TicketsDue("0", now), 2);
}

TEST(LoginBonus, ADamagedDateCountsAsNeverGrantedAndIsLogged) {
  // A negative number and one too large for 64 bits count as damage too.
  for (const char* stored : {"", "abc", "12x", "-5", "99999999999999999999999"}) {
    eng::LogCapture log;
    EXPECT_EQ(LoginBonus::TicketsDue(stored, At(2018, 3, 20, 0)), 2) << stored;
    EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "login date")) << stored;
  }
}
