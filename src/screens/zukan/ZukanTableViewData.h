#pragma once
// One row of the encyclopedia: the warlord and what his row shows, read by the
// list from the progress record so the row itself fetches nothing. A locked
// warlord (never met) shows only his type, portrait and rank.
#include <string>

struct BushoDataItem;

struct ZukanTableViewData {
  const BushoDataItem* bushoDataItem = nullptr;
  bool isUnlocked = false;
  std::string shiroName;      // home castle
  int nbKoban = 0;            // coins gathered over all campaigns
  int kobanToNextLevel = -1;  // coins still missing for the next level; -1 at the top level
  int level = 0;
  bool isTiredOnMap = false;   // one star less
  std::string attackPlanName;  // with the level's "+" marks
  int nbKobanTicket = 0;       // koban tickets the player holds

  const BushoDataItem* GetBushoDataItem() const { return bushoDataItem; }
};
