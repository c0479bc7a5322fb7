#pragma once
// The player's own best day counts per region and season, kept on the device.
// An element is "{days},{house},{home castle},{yyyy/MM/dd HH:mm}"; a list stays
// sorted best first (fewest days) and is never shortened.
#include <string>
#include <string_view>
#include <vector>

class DayRecords {
 public:
  // "PPKEY__ELAPSED_DAYS_RANKING_{areaId}_{seasonNum}".
  static std::string GetElapsedDaysRankingKey(int areaId, int seasonNum);
  static std::string MakeElement(int days, std::string_view houseName, std::string_view shiroName,
                                 std::string_view dateText);
  // Fewer days first; equal days: the text that compares greater (byte order of
  // the UTF-8 text, the same on every device) first. An element whose first field
  // is not a decimal integer (a damaged save) sorts after every good one.
  static void Sort(std::vector<std::string>& list);
  // The element's day count; false when its first field is not a decimal integer.
  static bool ParseDays(std::string_view element, long long& days);
};
