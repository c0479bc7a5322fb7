/*
 * Rewrites a byte string as UTF-8 that can be drawn on one line, in a single walk: Decode takes
 * the next code point, the range tests sort it into dropped, replaced or kept, and Append writes
 * the result. Drawable drives the walk and counts characters and the marks on them. The glyph
 * check is the only shared state; SetGlyphCheck replaces it, and while it is empty each glyph test
 * passes.
 */
#include "engine/scene/OutsideText.h"

#include <optional>
#include <utility>

namespace eng {
namespace {

// Built on first use, so it exists however early SetGlyphCheck is called. It starts empty, and
// calling an empty std::function throws, hence the tests before each use.
OutsideText::GlyphCheck& TheGlyphCheck() {
  static OutsideText::GlyphCheck check;
  return check;
}

struct Range {
  char32_t first, last;
};

// Both ends of a range count, so a single character is written with the same value twice.
bool InAny(char32_t c, std::initializer_list<Range> ranges) {
  for (const Range& r : ranges)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

// Marks drawn over the character before them (the common blocks, Japanese voicing
// marks and variation selectors among them).
bool IsCombining(char32_t c) {
  return InAny(c, {{0x0300, 0x036F},
                   {0x0483, 0x0489},
                   {0x0591, 0x05BD},
                   {0x0610, 0x061A},
                   {0x064B, 0x065F},
                   {0x0E31, 0x0E31},
                   {0x0E34, 0x0E3A},
                   {0x0E47, 0x0E4E},
                   {0x1AB0, 0x1AFF},
                   {0x1DC0, 0x1DFF},
                   {0x20D0, 0x20FF},
                   {0x302A, 0x302F},
                   {0x3099, 0x309A},
                   {0xFE00, 0xFE0F},
                   {0xFE20, 0xFE2F},
                   {0xE0100, 0xE01EF}});
}

// Characters that draw nothing themselves but steer the ones around them.
bool IsInvisibleFormat(char32_t c) {
  return InAny(c, {{0x00AD, 0x00AD},
                   {0x061C, 0x061C},
                   {0x180E, 0x180E},
                   {0x200B, 0x200F},
                   {0x202A, 0x202E},
                   {0x2060, 0x206F},
                   {0xFEFF, 0xFEFF},
                   {0xFFF9, 0xFFFB},
                   {0xE0000, 0xE007F}});
}

bool IsBreakOrControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// Decode lets encoded surrogates and four-byte values above 0x10FFFF through, so they are caught
// here. The mask finds the last two code points of each plane, such as 0x1FFFE.
bool IsNotACharacter(char32_t c) {
  return (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE ||
         c > 0x10FFFF;
}

// The code point of the UTF-8 sequence at text[at] (advancing `at`), or nothing for
// a byte that does not start a whole, shortest sequence (then `at` moves by one).
std::optional<char32_t> Decode(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
  // Length 0 means a stray continuation byte or an impossible lead. The size test keeps the loop
  // below from reading past the end of a cut-off sequence.
  if (length == 0 || at + length > text.size()) {
    ++at;
    return std::nullopt;
  }
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
  // thus gives 0x2, then 0x82, then 0x20AC.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      // Steps over the lead only, since the byte that broke the sequence may start a character: C3
      // 41 becomes "?" and then "A".
      ++at;
      return std::nullopt;
    }
    c = (c << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects a character spelled with more bytes than it needs: C0 AF would give 0x2F, which fits
  // in one byte.
  if (c < kSmallest[length]) {
    ++at;
    return std::nullopt;
  }
  at += length;
  return c;
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr int kMaxMarksPerLetter = 2;

}  // namespace

void OutsideText::SetGlyphCheck(GlyphCheck canDraw) { TheGlyphCheck() = std::move(canDraw); }

std::string OutsideText::Drawable(std::string_view text, size_t maxChars) {
  const GlyphCheck& canDraw = TheGlyphCheck();
  std::string out;
  size_t chars = 0;
  int marksLeft = 0;  // marks the last character kept may still carry
  for (size_t at = 0; at < text.size();) {
    std::optional<char32_t> c = Decode(text, at);
    // Dropped characters neither use up maxChars nor reset marksLeft, so a mark after one still
    // belongs to the letter before it.
    if (c && IsInvisibleFormat(*c)) continue;
    if (c && IsCombining(*c)) {
      if (marksLeft == 0 || (canDraw && !canDraw(*c))) continue;
      --marksLeft;
      Append(out, *c);
      continue;
    }
    // Tested only when a further character arrives, so text of exactly maxChars gets no ellipsis
    // and the last character keeps its marks. With a limit of 3, "abc" stays whole and "abcd"
    // becomes "abc…".
    if (chars == maxChars) return out + "…";
    ++chars;
    if (c && IsBreakOrControl(*c)) c = U' ';
    if (!c || IsNotACharacter(*c) || (canDraw && *c != U' ' && !canDraw(*c))) c = U'?';
    marksLeft = *c == U' ' || *c == U'?' ? 0 : kMaxMarksPerLetter;
    Append(out, *c);
  }
  return out;
}

}  // namespace eng
