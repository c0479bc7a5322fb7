#pragma once
// Text that came from outside the game (a server's player names and error messages)
// made fit to be drawn as it is, in a Text with richText off so that any markup in
// it shows as typed:
//   - bytes that are not UTF-8, and characters that are not characters, become "?";
//   - control characters and line or paragraph separators become spaces, so one
//     line stays one line;
//   - invisible format characters (zero-width, direction overrides, byte-order
//     marks, tags) go;
//   - a combining mark with no letter before it goes, and a letter keeps at most two;
//   - a character no face can draw becomes "?" (once the renderer has said which it
//     can draw; without fonts every character counts as drawable);
//   - past maxChars characters the text is cut with "…".
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class OutsideText {
 public:
  static std::string Drawable(std::string_view text, size_t maxChars);

  // The renderer tells which characters its faces draw.
  using GlyphCheck = std::function<bool(char32_t)>;
  static void SetGlyphCheck(GlyphCheck canDraw);
};

}  // namespace eng
