/*
 * Maps region ids to their display names and decides from the cleared regions whether armies from
 * elsewhere may help.
 */
#include "rules/campaign/RegionRules.h"

std::string RegionRules::GetAreaName(int areaId) {
  switch (areaId) {
    case 1:
      return "東北";
    case 2:
      return "関東";
    case 3:
      return "甲信・北陸";
    case 4:
      return "東海";
    case 5:
      return "近畿";
    case 6:
      return "山陰・山陽";
    case 7:
      return "四国";
    case 8:
      return "九州";
    case kWholeCountry:
      return "天下統一";
    default:
      return "??";
  }
}

bool RegionRules::IsEnableOtherAreaArmy(const std::vector<int>& clearedAreaList, int currentAreaId) {
  // Only the size is checked, so a region must be listed once: {3, 3} would pass even while
  // playing region 3.
  if (clearedAreaList.size() >= 2) return true;
  return clearedAreaList.size() == 1 && clearedAreaList.front() != currentAreaId;
}
