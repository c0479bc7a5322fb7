/*
 * Takes a snapshot of the Text fields that shape its picture and later tests a Text against it. Of
 * and Matches normalise alike, with the colour's alpha forced to 255 and a negative width raised
 * to 0, so a fade still matches.
 */
#include "engine/render/TextStyle.h"

#include <algorithm>

namespace eng {

namespace {

Color Opaque(Color c) { return {c.r, c.g, c.b, 255}; }

}  // namespace

float TextStyle::WrapWidthFor(const Text& text, float rectWidth) {
  return text.wrap ? std::max(rectWidth, 0.0f) : 0.0f;
}

TextStyle TextStyle::Of(const Text& t, float atWidth) {
  TextStyle s;
  s.text = t.text;
  s.font = t.font;
  s.fontSize = t.fontSize;
  s.color = Opaque(t.color);
  s.alignment = t.alignment;
  s.japaneseLineBreak = t.japaneseLineBreak;
  s.lineSpacing = t.lineSpacing;
  s.richText = t.richText;
  s.outlineColor = t.outlineColor;
  s.outlineWidth = t.outlineWidth;
  s.wrapWidth = std::max(atWidth, 0.0f);
  return s;
}

// A field added to the style has to be copied in Of and compared here, or a change to it goes
// unnoticed.
bool TextStyle::Matches(const Text& t, float atWidth) const {
  return text == t.text && font == t.font && fontSize == t.fontSize && color == Opaque(t.color) &&
         alignment == t.alignment && japaneseLineBreak == t.japaneseLineBreak &&
         lineSpacing == t.lineSpacing && richText == t.richText && outlineColor == t.outlineColor &&
         outlineWidth == t.outlineWidth && wrapWidth == std::max(atWidth, 0.0f);
}

}  // namespace eng
