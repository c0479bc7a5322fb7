#pragma once
// The rows of the record overview and of the regional ranking.

#include <string>

// One region of the record overview: its best clear, or none.
struct RankingTopTableViewData {
  int areaId = 0;
  int elapsedDays = -1;   // -1: the region has no record
  std::string optionStr;  // the house name of the best record; empty when none
};

// One clear of the regional ranking (fields 0 to 2 of a day record).
struct RankingTableViewData {
  int rank = 0;  // from 1
  int elapsedDays = 0;
  std::string daimyoName;
  std::string shiroName;
};

// The fields of a stored day record "{days},{house},{castle},{date}"; days is -1
// when the element is damaged (its first field is not a number).
struct DayRecordFields {
  int days = -1;
  std::string daimyoName;
  std::string shiroName;

  static DayRecordFields Split(const std::string& element);
};
