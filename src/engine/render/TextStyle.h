#pragma once
// Everything about a Text component that changes the picture it rasterises to,
// except alpha: alpha is applied when drawing, so a fade never lays a text out again.
#include <string>

#include "engine/scene/Text.h"

namespace eng {

struct TextStyle {
  std::string text;
  Text::Font font = Text::Font::Regular;
  float fontSize = 28;
  Color color = Color::Black();  // alpha always 255
  Text::Align alignment = Text::Align::Center;
  bool japaneseLineBreak = true;
  float lineSpacing = 1;
  bool richText = true;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;
  float wrapWidth = 0;  // canvas units; 0: lines end only at '\n'

  // The width a text wraps at inside a rect `rectWidth` wide: 0 when it does not wrap.
  static float WrapWidthFor(const Text& text, float rectWidth);
  // The style of a text wrapped at wrapWidth canvas units (<= 0: not wrapped).
  static TextStyle Of(const Text& text, float wrapWidth);
  // Same as `Of(text, wrapWidth) == *this`, without copying the string.
  bool Matches(const Text& text, float wrapWidth) const;
  bool HasOutline() const { return outlineColor.a > 0 && outlineWidth > 0; }

  bool operator==(const TextStyle&) const = default;
};

}  // namespace eng
