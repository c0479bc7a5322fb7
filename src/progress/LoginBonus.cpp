/*
 * Works out the tickets due from the stored grant time and the current time; it stores nothing, so
 * recording the new grant is left to the caller.
 */
#include "progress/LoginBonus.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

int LoginBonus::TicketsDue(std::string_view storedTicks, int64_t nowTicks) {
  int64_t granted = 0;
  const auto* end = storedTicks.data() + storedTicks.size();
  const auto [ptr, ec] = std::from_chars(storedTicks.data(), end, granted);
  if (storedTicks.empty() || ec != std::errc() || ptr != end || granted < 0) {
    eng::Log::Warning("login date \"" + std::string(storedTicks) +
                      "\" is not a tick count; treating it as never");
    granted = 0;
  }
  if (granted == 0) return kTicketsFirstTime;
  if (nowTicks <= granted) return 0;  // the clock was set back
  // Integer division drops the part day: 47 hours give 1 day and 3 tickets, while 5 days are cut
  // to kStockDays and give 9.
  const int64_t days = (nowTicks - granted) / eng::DateTime::kTicksPerDay;
  if (days < 1) return 0;
  return static_cast<int>(std::min<int64_t>(kStockDays, days)) * kTicketsPerDay;
}
