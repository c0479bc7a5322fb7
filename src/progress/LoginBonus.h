#pragma once
// The daily bonus: tickets due from the time of the last grant on the local clock.
// Never granted: 2. Then 3 per whole day since the last grant, for at most three
// days; the next bonus is due 24 hours after a grant, not at midnight.
#include <cstdint>
#include <string_view>

class LoginBonus {
 public:
  static constexpr int kTicketsFirstTime = 2;
  static constexpr int kTicketsPerDay = 3;
  static constexpr int kStockDays = 3;

  // `storedTicks` is the stored text ("0" = never). A text that is not a tick count
  // (a damaged save) counts as never granted, with a warning, so the bonus comes
  // back instead of being lost for good.
  static int TicketsDue(std::string_view storedTicks, int64_t nowTicks);
};
