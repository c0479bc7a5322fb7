#pragma once
// When the map may offer a rewarded video: never during auto-play or with one
// castle or none; otherwise once the wait after the last video is over — 5, 10,
// 15, then 30 minutes for every further video since the last daily-bonus grant
// (GameConstants::REWARDED_AD_INTERVALS by the term). Times are local tick counts;
// the caller hands in "now", so tests choose the clock.
#include <cstdint>
#include <string_view>

class AdSchedule {
 public:
  // The stored end of the last video as text ("0": never); unreadable text counts
  // as never.
  static int64_t ParseTicks(std::string_view text);
  static int WaitMinutes(int term);
  static bool CanOffer(bool isAutoPlay, int nbOwnedShiro, std::string_view lastTicks, int term,
                       int64_t nowTicks);
};
