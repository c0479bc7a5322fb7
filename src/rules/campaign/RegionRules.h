#pragma once
// The regions of Japan a campaign is played in (ids 1 to 8, and 100 for the
// whole country in the rankings) and when warlords of other regions may help.
#include <string>
#include <vector>

class RegionRules {
 public:
  static constexpr int kWholeCountry = 100;

  // "東北" ... "九州", "天下統一" for 100, "??" for anything else.
  static std::string GetAreaName(int areaId);
  // Reinforcements from other regions: two regions cleared, or one that is not
  // the region being played.
  static bool IsEnableOtherAreaArmy(const std::vector<int>& clearedAreaList, int currentAreaId);
};
