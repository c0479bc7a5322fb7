#pragma once
// Splits a text with rich-text tags into runs of one style each. Pure: no fonts,
// no SDL, so it is tested on its own.
//
// Tags: <color=#RRGGBB> <color=#RRGGBBAA> <color=red> ... </color>, <size=N> ... </size>
// (N in canvas units), <b> ... </b>; tags nest. A tag that is unknown, malformed
// or closes nothing stays in the text as typed, so a mistake shows on screen.
// An unclosed tag styles the rest of the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct RichStyle {
  std::optional<Color> color;  // none: the text component's own colour
  std::optional<float> size;   // none: the text component's own size
  bool bold = false;
  bool operator==(const RichStyle&) const = default;
};

struct RichRun {
  std::u32string text;
  RichStyle style;
  bool operator==(const RichRun&) const = default;
};

class RichTextParser {
 public:
  // Largest <size=N> honoured; bigger values count as malformed.
  static constexpr float kMaxSize = 500;

  // richText false: the whole text is one plain run, tags included.
  static std::vector<RichRun> Parse(std::string_view utf8, bool richText = true);
  // "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lightblue"...); none when invalid.
  static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace eng
