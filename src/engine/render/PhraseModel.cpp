/*
 * Scores positions in a text with integer weights read from JSON, one table per feature. FromJson
 * fills the tables and sums their weights; IsBoundary looks up the characters around an index and
 * compares what they hit with that sum. Both build their lookup keys with Key, and one feature
 * index selects the matching entry of kNames, kFeatures and weights_, so the three must keep the
 * same order.
 */
#include "engine/render/PhraseModel.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace eng {

// The model file's text, built into the game from third_party/budoux/ja.json.
extern const char* const kJapanesePhraseModelJson;

const std::array<std::string_view, PhraseModel::kFeatureCount> PhraseModel::kNames = {
    "UW1", "UW2", "UW3", "UW4", "UW5", "UW6", "BW1", "BW2", "BW3", "TW1", "TW2", "TW3", "TW4"};

const std::array<PhraseModel::Feature, PhraseModel::kFeatureCount> PhraseModel::kFeatures = {{
    {-3, 1},
    {-2, 1},
    {-1, 1},
    {0, 1},
    {1, 1},
    {2, 1},  // UW1..UW6
    {-2, 2},
    {-1, 2},
    {0, 2},  // BW1..BW3
    {-3, 3},
    {-2, 3},
    {-1, 3},
    {0, 3},  // TW1..TW4
}};

const PhraseModel& PhraseModel::Japanese() {
  // Built once, on the first call, so a model that fails to load is logged once and stays empty.
  static const PhraseModel model = [] {
    std::string error;
    PhraseModel m = FromJson(kJapanesePhraseModelJson, &error);
    if (!error.empty()) Log::Error("Japanese phrase model: " + error + "; lines break at any character");
    return m;
  }();
  return model;
}

uint64_t PhraseModel::Key(std::u32string_view chars) {
  uint64_t key = 0;
  // 21 bits hold any code point up to 0x10FFFF, and three fill 63 of the 64 bits. The length is
  // not in the key, which works because each table holds keys of one length.
  for (char32_t c : chars) key = (key << 21) | (static_cast<uint64_t>(c) & 0x1FFFFF);
  return key;
}

PhraseModel PhraseModel::FromJson(std::string_view json, std::string* error) {
  PhraseModel model;
  // Returns a new empty model, so weights read before the failure are dropped.
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return PhraseModel();
  };
  // With exceptions off, malformed text gives a discarded value, which the object check below
  // turns away.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) return fail("not a JSON object");
  for (size_t f = 0; f < kFeatureCount; ++f) {
    const std::string name(kNames[f]);
    if (!doc.contains(name)) continue;  // a model may leave a feature out
    const nlohmann::json& table = doc[name];
    if (!table.is_object()) return fail(name + ": not an object");
    for (const auto& [chars, weight] : table.items()) {
      const std::u32string key = Utf8::Decode(chars);
      // A key of another length would raise the total without matching the windows IsBoundary
      // looks up.
      if (static_cast<int>(key.size()) != kFeatures[f].length)
        return fail(name + "." + chars + ": wrong number of characters");
      if (!weight.is_number_integer()) return fail(name + "." + chars + ": not an integer weight");
      const auto w = weight.get<int32_t>();
      model.weights_[f][Key(key)] = w;
      model.totalWeight_ += w;
    }
  }
  if (error) error->clear();
  return model;
}

bool PhraseModel::IsBoundary(std::u32string_view text, size_t i) const {
  if (Empty() || i == 0 || i >= text.size()) return false;
  int64_t score = 0;
  for (size_t f = 0; f < kFeatureCount; ++f) {
    const Feature& feature = kFeatures[f];
    // Signed, since near the start the window begins before the text: i = 1 with offset -3 gives
    // -2, and the feature is skipped.
    const auto first = static_cast<std::ptrdiff_t>(i) + feature.offset;
    if (first < 0 || first + feature.length > static_cast<std::ptrdiff_t>(text.size())) continue;
    const auto& table = weights_[f];
    const auto hit = table.find(Key(text.substr(static_cast<size_t>(first), feature.length)));
    if (hit != table.end()) score += hit->second;
  }
  // Above half the total: compare doubled, so no fractions.
  return 2 * score > totalWeight_;
}

}  // namespace eng
