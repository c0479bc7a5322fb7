/*
 * Builds the storage key and text elements of the day records, and orders a list of them. Sorting
 * decodes each day count once through ParseDays, then compares the decoded values instead of the
 * raw text.
 */
#include "progress/DayRecords.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "progress/ProgressKeys.h"

std::string DayRecords::GetElapsedDaysRankingKey(int areaId, int seasonNum) {
  return std::string(ProgressKeys::PPKEY__ELAPSED_DAYS_RANKING) + "_" + std::to_string(areaId) + "_" +
         std::to_string(seasonNum);
}

std::string DayRecords::MakeElement(int days, std::string_view houseName, std::string_view shiroName,
                                    std::string_view dateText) {
  std::string element = std::to_string(days);
  for (auto field : {houseName, shiroName, dateText}) {
    element += ',';
    element += field;
  }
  return element;
}

bool DayRecords::ParseDays(std::string_view element, long long& days) {
  // Without a comma, find returns npos and the whole text is taken as the field.
  const auto field = element.substr(0, element.find(','));
  const auto* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, days);
  // Requiring ptr to reach the end rejects "12a", although days already holds 12 by then; use days
  // only when this returns true.
  return !field.empty() && ec == std::errc() && ptr == end;
}

void DayRecords::Sort(std::vector<std::string>& list) {
  struct Keyed {
    bool valid;
    long long days;
    // Points into list, so list must stay unchanged until the sorted copies have been made.
    const std::string* text;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(list.size());
  for (const auto& element : list) {
    long long days = 0;
    const bool valid = ParseDays(element, days);
    keyed.push_back({valid, days, &element});
  }
  // Numeric comparison puts 9 days before 10, which text order would not; damaged elements fall
  // through to the text comparison among themselves.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.valid != b.valid) return a.valid;
    if (a.valid && a.days != b.days) return a.days < b.days;
    return *a.text > *b.text;
  });
  std::vector<std::string> sorted;
  sorted.reserve(list.size());
  for (const auto& k : keyed) sorted.push_back(*k.text);
  list = std::move(sorted);
}
