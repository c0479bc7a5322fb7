#pragma once
// One row of the encyclopedia: the warlord and what his row shows, read by the
// list from the progress record so the row itself fetches nothing. A locked
// warlord (never met) shows only his type, portrait and rank.
#include "battle/BushoRow.h"

struct ZukanTableViewData : BushoRowData {
  bool isUnlocked = false;
  int nbKobanTicket = 0;  // koban tickets the player holds
};
