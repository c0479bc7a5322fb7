/*
 * Builds the vocabulary for the player's name and joins the chosen words with の. The list starts
 * as a copy of the fixed words and then takes in the castles' reward strings, split at commas,
 * where the matching reward has been taken. A repeated word keeps its first position.
 */
#include "rules/options/SengokuNameRule.h"

#include <algorithm>

namespace {

// A linear search on the list itself keeps the insertion order, which a sorted set would lose.
void AddUnique(std::vector<std::string>& list, std::string word) {
  if (std::find(list.begin(), list.end(), word) == list.end()) list.push_back(std::move(word));
}

// Returns a view into the caller's text, so it must not outlive that text. Only ASCII blanks are
// cut; a full-width space stays part of the word.
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

const std::vector<std::string>& SengokuNameRule::BaseWords() {
  static const std::vector<std::string> words = {"足軽", "侍大将", "新米",     "名無し", "浪人",
                                                 "民",   "流浪",   "駆け出し", "修行中", "大名",
                                                 "勇将", "知将",   "家臣",     "武士"};
  return words;
}

std::vector<std::string> SengokuNameRule::SplitWords(std::string_view entry) {
  std::vector<std::string> words;
  while (true) {
    const size_t comma = entry.find(',');
    // Without a comma, substr takes the whole rest, so the last piece is handled before the loop
    // ends: "a, ,b" gives "a" and "b".
    const std::string_view word = Trim(entry.substr(0, comma));
    if (!word.empty()) words.emplace_back(word);
    if (comma == std::string_view::npos) break;
    entry.remove_prefix(comma + 1);
  }
  return words;
}

std::vector<std::string> SengokuNameRule::BuildWordList(const std::vector<CastleWords>& castles) {
  std::vector<std::string> list = BaseWords();
  for (const CastleWords& castle : castles) {
    if (castle.completeTaken)
      for (std::string& w : SplitWords(castle.completeWords)) AddUnique(list, std::move(w));
    if (castle.trueCompleteTaken)
      for (std::string& w : SplitWords(castle.trueCompleteWords)) AddUnique(list, std::move(w));
  }
  return list;
}

std::string SengokuNameRule::HalfName(std::string_view first) { return std::string(first) + "の○○"; }

std::string SengokuNameRule::FullName(std::string_view first, std::string_view second) {
  return std::string(first) + "の" + std::string(second);
}
