#pragma once
// One row of the roster: the warlord and what his row shows, read by the list
// from the progress record so the row itself fetches nothing.
#include "battle/BushoRow.h"

struct BushoTableViewData : BushoRowData {
  bool isAttackPlanUsable = true;  // false: a capture or recruit technique with nobody to face
};
