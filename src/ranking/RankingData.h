#pragma once
// One row of the national ranking as fetched: built once and never changed.
#include <string>

#include "engine/core/DateTime.h"

struct RankingData {
  int rankNum = 0;  // place in the term's ranking, from 1, as the backend counts it
  std::string name;
  int score = 0;
  eng::DateTime updateDate;  // local time of the row's last update
  std::string userName;
  int season = 0;
  bool isDummy = false;
  std::string objectId;  // the backend's id of the row: one row is listed once
};
