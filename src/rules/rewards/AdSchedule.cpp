/*
 * Decides whether a rewarded video may be offered now, from the stored tick count of the last one,
 * a wait chosen by term and the current tick count.
 */
#include "rules/rewards/AdSchedule.h"

#include <algorithm>
#include <charconv>

#include "data/GameConstants.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

int64_t AdSchedule::ParseTicks(std::string_view text) {
  int64_t ticks = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // The whole text must be a number, so an empty string is also logged and read as 0.
  if (err != std::errc() || end != text.data() + text.size() || ticks < 0) {
    eng::Log::Warning("rewarded video: the stored end \"" + std::string(text) +
                      "\" is no tick count; read as never");
    return 0;
  }
  return ticks;
}

int AdSchedule::WaitMinutes(int term) {
  const auto& intervals = GameConstants::REWARDED_AD_INTERVALS;
  const int last = static_cast<int>(intervals.size()) - 1;
  // A term below 0 uses the first interval and one past the end uses the last.
  return intervals[static_cast<size_t>(std::clamp(term, 0, last))];
}

bool AdSchedule::CanOffer(bool isAutoPlay, int nbOwnedShiro, std::string_view lastTicks, int term,
                          int64_t nowTicks) {
  if (isAutoPlay || nbOwnedShiro <= 1) return false;
  const int64_t wait = static_cast<int64_t>(WaitMinutes(term)) * 60 * eng::DateTime::kTicksPerSecond;
  // Strictly later: at the exact tick the wait ends, the offer is still refused.
  return ParseTicks(lastTicks) + wait < nowTicks;
}
