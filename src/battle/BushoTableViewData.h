#pragma once
// One row of the roster: the warlord and what his row shows, read by the list
// from the progress record so the row itself fetches nothing.
#include <string>

struct BushoDataItem;

struct BushoTableViewData {
  const BushoDataItem* bushoDataItem = nullptr;
  std::string shiroName;      // home castle
  int nbKoban = 0;            // coins gathered over all campaigns
  int kobanToNextLevel = -1;  // coins still missing for the next level; -1 at the top level
  int level = 0;
  bool isTiredOnMap = false;       // one star less
  std::string attackPlanName;      // with the level's "+" marks
  bool isAttackPlanUsable = true;  // false: a capture or recruit technique with nobody to face
};
