#pragma once
// Splits a text into lines that fit a width. Pure: widths come from a callback,
// so the rules are tested without fonts.
//
// A line may break at a space, or next to a wide (CJK) character; a run of Latin
// letters and digits is a word and is split only when it alone is wider than the
// line. In Japanese mode no line starts with a closing bracket, a stop, a small
// kana, a prolonged-sound mark or !?…, and no line ends with an opening bracket:
// the break moves back a character, and when the line would be left empty the
// marks hang past the edge instead. Phrase mode breaks Japanese between phrases
// first (PhraseModel: a phrase moves down whole), at any character only where a
// phrase alone is wider than the line, and keeps the same rules on top. Plain mode
// wraps without those rules.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace eng {

// One line: code points [begin, end). Spaces eaten by a wrap and the '\n' are outside.
struct LineRange {
  size_t begin = 0;
  size_t end = 0;
  bool operator==(const LineRange&) const = default;
};

class LineBreaker {
 public:
  enum class Mode { Phrases, Japanese, Plain };
  // Advance width of the code point at an index of the text.
  using AdvanceFn = std::function<float(size_t index)>;

  // maxWidth <= 0 means no wrapping: lines end only at '\n'.
  static std::vector<LineRange> Break(std::u32string_view text, const AdvanceFn& advance, float maxWidth,
                                      Mode mode);

  static bool IsNoLineStart(char32_t c);
  static bool IsNoLineEnd(char32_t c);
  // Wide characters (kana, kanji, CJK punctuation, full-width forms) break on either side.
  static bool IsWide(char32_t c);
  static bool IsSpace(char32_t c);
};

}  // namespace eng
