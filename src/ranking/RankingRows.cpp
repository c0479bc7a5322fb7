/*
 * Splits a stored day record at its commas into the fields the ranking rows show.
 */
#include "ranking/RankingRows.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "progress/DayRecords.h"

DayRecordFields DayRecordFields::Split(const std::string& element) {
  std::vector<std::string> fields(1);
  for (char c : element) {
    if (c == ',')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  // Pads short records so that fields[1] and fields[2] exist: "12,A" gives an empty shiroName.
  fields.resize(std::max<size_t>(fields.size(), 3));
  DayRecordFields out;
  long long days = 0;
  if (DayRecords::ParseDays(element, days) && days >= 0 && days <= INT_MAX) out.days = static_cast<int>(days);
  out.daimyoName = fields[1];
  out.shiroName = fields[2];
  return out;
}
