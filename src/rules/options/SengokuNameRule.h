#pragma once
// The player's ranking name ("新米の足軽") and the words it may be built from.
// Pure rules: the scene controller feeds in the stored name and the castles'
// reward state, the name editor feeds in the words the player chose.
#include <string>
#include <string_view>
#include <vector>

class SengokuNameRule {
 public:
  static constexpr std::string_view kDefaultName = "名無しさん";

  // One castle's reward words as the encyclopedia hands them out: `Words[0]` once
  // its complete reward is taken, `Words[1]` once its true-complete reward is.
  struct CastleWords {
    std::string completeWords;
    std::string trueCompleteWords;
    bool completeTaken = false;
    bool trueCompleteTaken = false;
  };

  // The fourteen words every player has, in the order the editor lists them.
  static const std::vector<std::string>& BaseWords();
  // Base words, then each castle's earned words in master-data order; a word
  // already listed is not added again.
  static std::vector<std::string> BuildWordList(const std::vector<CastleWords>& castles);
  // "足軽,武士" -> {"足軽", "武士"}; blanks around a word and empty pieces are dropped.
  static std::vector<std::string> SplitWords(std::string_view entry);

  // The name shown while the editor waits for the second word, and the full name.
  static std::string HalfName(std::string_view first);
  static std::string FullName(std::string_view first, std::string_view second);
};
