/*
 * Measures text and makes it fit its node's width, by a smaller font and then by cutting the end.
 * Sizes come from the installed measurer or, without one, from Estimate, which adds up rough
 * character widths; a maximum width of 0 means no wrapping.
 */
#include "engine/scene/Text.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

namespace {

Text::Measurer& TheMeasurer() {
  static Text::Measurer measurer;
  return measurer;
}

constexpr float kLineHeight = 1.45f;
constexpr float kNarrowWidth = 0.55f;

// Decodes one UTF-8 sequence at s[i]; malformed bytes count as one character each.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? b0 & 0x07 : extra == 2 ? b0 & 0x0F : extra == 1 ? b0 & 0x1F : b0;
  // Stops at the first byte that is not a continuation, so a broken sequence does not swallow the
  // character after it.
  for (; extra > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; --extra)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

// A size tag changes the width of what follows; colour and bold tags only vanish.
bool SkipTag(std::string_view s, size_t& i, std::vector<float>& sizes) {
  // On false, i has not moved and the caller measures the '<' as ordinary text.
  const size_t close = s.find('>', i);
  if (close == std::string_view::npos) return false;
  const std::string_view tag = s.substr(i + 1, close - i - 1);
  if (tag.rfind("size=", 0) == 0) {
    const std::string digits(tag.substr(5));
    char* end = nullptr;
    const float size = std::strtof(digits.c_str(), &end);
    if (end == digits.c_str() || *end) return false;
    sizes.push_back(size);
  } else if (tag == "/size") {
    // The base size stays on the stack, so a stray closing tag cannot empty it and sizes.back()
    // remains valid.
    if (sizes.size() > 1) sizes.pop_back();
  } else if (!(tag.rfind("color=", 0) == 0 || tag == "/color" || tag == "b" || tag == "/b")) {
    return false;
  }
  i = close + 1;
  return true;
}

}  // namespace

void Text::SetMeasurer(Measurer measurer) { TheMeasurer() = std::move(measurer); }

bool Text::HasMeasurer() { return static_cast<bool>(TheMeasurer()); }

Vec2 Text::Estimate(const Text& t, float maxWidth) {
  std::vector<float> sizes{t.fontSize};
  float widest = 0, lineWidth = 0, lineSize = t.fontSize, height = 0;
  auto endLine = [&] {
    widest = std::max(widest, lineWidth);
    height += lineSize * kLineHeight * t.lineSpacing;
    lineWidth = 0;
    lineSize = sizes.back();
  };
  const std::string_view s = t.text;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<' && t.richText && SkipTag(s, i, sizes)) continue;
    const char32_t cp = NextCodePoint(s, i);
    if (cp == U'\n') {
      endLine();
      continue;
    }
    const float w = sizes.back() * (cp < 0x80 ? kNarrowWidth : 1.0f);
    // Requiring lineWidth > 0 keeps a character wider than the limit on its own line instead of
    // adding an empty line before it.
    if (maxWidth > 0 && lineWidth > 0 && lineWidth + w > maxWidth) endLine();
    lineWidth += w;
    lineSize = std::max(lineSize, sizes.back());
  }
  if (!s.empty()) endLine();
  return {widest, height};
}

float Text::PreferredWidth() const {
  const auto& m = TheMeasurer();
  return m ? m(*this, 0).x : Estimate(*this, 0).x;
}

// Restarts from fullSize, so a shorter text can grow back. From 29 with a minimum of 24 it tries
// 29, 27, 25 and 24.
void Text::ShrinkToFit(float fullSize, float minFontSize) {
  fontSize = fullSize;
  if (!IsAttached()) return;
  const float width = GetNode().Rect().Width();
  while (fontSize > minFontSize && PreferredWidth() > width) fontSize = std::max(minFontSize, fontSize - 2);
}

void Text::ShrinkOrCutToFit(float fullSize, float minFontSize) {
  ShrinkToFit(fullSize, minFontSize);
  if (!IsAttached()) return;
  const float width = GetNode().Rect().Width();
  // The ellipsis goes on text and not on kept, so each round removes a real character. If nothing
  // fits, the text ends up as the ellipsis alone.
  std::string kept = text;
  while (!kept.empty() && PreferredWidth() > width) {
    size_t last = kept.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(kept[last]) & 0xC0) == 0x80) --last;  // a whole character
    kept.erase(last);
    text = kept + "…";
  }
}

float Text::PreferredHeight() const {
  const float maxWidth = wrap && IsAttached() ? GetNode().Rect().Width() : 0;
  const auto& m = TheMeasurer();
  return m ? m(*this, maxWidth).y : Estimate(*this, maxWidth).y;
}

}  // namespace eng
