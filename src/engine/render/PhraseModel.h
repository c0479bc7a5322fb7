#pragma once
// Where Japanese text may break between phrases (文節), so a wrapped line does not
// end inside a word: 「ゲームオーバーなの|です。」 becomes 「ゲームオーバーなのです。」
// moved down whole. The model is BudouX's (third_party/budoux/ja.json, built into
// the game): integer weights for the characters around a boundary, one table per
// feature. A boundary is a phrase break when the weights of its features add up to
// more than half the sum of every weight in the model.
//
// Features at the boundary before index i (c[k] is the k-th code point):
//   UW1..UW6  one character: c[i-3], c[i-2], c[i-1], c[i], c[i+1], c[i+2]
//   BW1..BW3  two characters starting at i-2, i-1, i
//   TW1..TW4  three characters starting at i-3, i-2, i-1, i
// A feature whose characters fall outside the text is absent.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class PhraseModel {
 public:
  // The Japanese model the game ships with, read on first use.
  static const PhraseModel& Japanese();

  // Reads a model in the form of third_party/budoux/ja.json (other members, such as
  // "version", are ignored). Unreadable text gives an empty model, which breaks
  // nowhere, and `error` says why.
  static PhraseModel FromJson(std::string_view json, std::string* error = nullptr);

  bool Empty() const { return totalWeight_ == 0; }
  // A phrase boundary between text[i - 1] and text[i] (0 < i < text.size()).
  bool IsBoundary(std::u32string_view text, size_t i) const;

 private:
  struct Feature {
    int offset;  // first character, relative to the boundary
    int length;  // 1 to 3 characters
  };
  static constexpr size_t kFeatureCount = 13;
  static const std::array<std::string_view, kFeatureCount> kNames;
  static const std::array<Feature, kFeatureCount> kFeatures;

  // Up to three code points (21 bits each) in one key.
  static uint64_t Key(std::u32string_view chars);

  std::array<std::unordered_map<uint64_t, int32_t>, kFeatureCount> weights_;
  int64_t totalWeight_ = 0;
};

}  // namespace eng
