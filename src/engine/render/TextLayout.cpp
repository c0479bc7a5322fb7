/*
 * Turns a TextStyle into positioned lines of spans, measured in whole pixels. Build flattens the
 * text into one style per code point, hands the code points and their advances to LineBreaker,
 * turns each range into a line of spans, stacks the lines, and aligns them last, when the widest
 * is known. Character indices tie the steps together: a range from the breaker indexes the code
 * points and the glyph styles alike.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/LineBreaker.h"
#include "engine/render/RichTextParser.h"
#include "engine/render/Utf8.h"

namespace eng {

namespace {

// How one character is drawn.
struct GlyphStyle {
  Text::Font face;
  int pixelSize;
  Color color;
};

int PixelSize(float canvasSize, float scale) {
  return std::max(1, static_cast<int>(std::lround(canvasSize * scale)));
}

Text::Font Emboldened(Text::Font face) { return face == Text::Font::Regular ? Text::Font::Bold : face; }

float HorizontalFraction(Text::Align a) {
  switch (a) {
    case Text::Align::TopLeft:
    case Text::Align::Left:
    case Text::Align::BottomLeft:
      return 0;
    case Text::Align::TopRight:
    case Text::Align::Right:
    case Text::Align::BottomRight:
      return 1;
    default:
      return 0.5f;
  }
}

// The text flattened to code points, each with the style it is drawn in.
class StyledText {
 public:
  // Both vectors grow together, so one index serves both; a dropped carriage return enters
  // neither. The face is looked up per character, so a single run may end up in several faces.
  StyledText(const TextStyle& style, float scale) {
    FontLibrary& fonts = FontLibrary::Instance();
    for (const RichRun& run : RichTextParser::Parse(style.text, style.richText)) {
      const Text::Font face = run.style.bold ? Emboldened(style.font) : style.font;
      const int size = PixelSize(run.style.size.value_or(style.fontSize), scale);
      const Color color = run.style.color.value_or(style.color);
      for (char32_t c : run.text) {
        if (c == U'\r') continue;  // files written with CRLF line ends
        if (c == U'\t') c = U' ';
        codePoints.push_back(c);
        glyphs.push_back({fonts.FaceForGlyph(face, size, c), size, color});
      }
    }
  }

  std::u32string codePoints;
  std::vector<GlyphStyle> glyphs;
};

// Used for breaking only; line widths come from SpanWidth, which measures whole strings and may
// differ from the sum of advances.
float Advance(const StyledText& t, size_t i) {
  if (t.codePoints[i] == U'\n') return 0;
  return static_cast<float>(
      FontLibrary::Instance().Advance(t.glyphs[i].face, t.glyphs[i].pixelSize, t.codePoints[i]));
}

int SpanWidth(const TextSpan& span) {
  TTF_Font* font = FontLibrary::Instance().Get(span.face, span.pixelSize);
  int w = 0;
  if (!font || TTF_SizeUTF8(font, span.utf8.c_str(), &w, nullptr) != 0) return 0;
  return w;
}

bool SameStyle(const TextSpan& span, const GlyphStyle& g) {
  return span.face == g.face && span.pixelSize == g.pixelSize && span.color == g.color;
}

TextLine MakeLine(const StyledText& t, LineRange range, int basePixelSize, Text::Font baseFace) {
  TextLine line;
  for (size_t i = range.begin; i < range.end; ++i) {
    const GlyphStyle& g = t.glyphs[i];
    // Only the last span is compared, so a style that returns after another one starts a new span.
    if (line.spans.empty() || !SameStyle(line.spans.back(), g))
      line.spans.push_back({{}, g.face, g.pixelSize, g.color, 0, 0});
    Utf8::Append(line.spans.back().utf8, t.codePoints[i]);
  }
  FontLibrary& fonts = FontLibrary::Instance();
  // Measured once the spans are whole. Height and ascent are separate maxima, so spans of
  // different sizes share the baseline of the one with the largest ascent.
  for (TextSpan& span : line.spans) {
    span.x = line.width;
    span.width = SpanWidth(span);
    line.width += span.width;
    if (TTF_Font* font = fonts.Get(span.face, span.pixelSize)) {
      line.height = std::max(line.height, TTF_FontLineSkip(font));
      line.ascent = std::max(line.ascent, TTF_FontAscent(font));
    }
  }
  // An empty line is as tall as the text's own size.
  if (line.spans.empty()) {
    if (TTF_Font* base = fonts.Get(baseFace, basePixelSize)) {
      line.height = TTF_FontLineSkip(base);
      line.ascent = TTF_FontAscent(base);
    }
  }
  return line;
}

}  // namespace

TextLayout TextLayout::Build(const TextStyle& style, float pixelScale) {
  TextLayout layout;
  layout.style_ = style;
  layout.scale_ = pixelScale > 0 ? pixelScale : 1;
  const float scale = layout.scale_;
  // Width 1 at scale 0.3 rounds to 0 and is raised to 1, so an outline does not vanish on a small
  // target.
  if (style.HasOutline())
    layout.outline_ = std::max(1, static_cast<int>(std::lround(style.outlineWidth * scale)));

  const StyledText styled(style, scale);
  const auto advance = [&styled](size_t i) { return Advance(styled, i); };
  const auto mode = style.japaneseLineBreak ? LineBreaker::Mode::Phrases : LineBreaker::Mode::Plain;
  const float maxWidth = style.wrapWidth > 0 ? style.wrapWidth * scale : 0;
  const int basePixelSize = PixelSize(style.fontSize, scale);

  int top = 0;
  for (const LineRange& range : LineBreaker::Break(styled.codePoints, advance, maxWidth, mode)) {
    TextLine line = MakeLine(styled, range, basePixelSize, style.font);
    line.top = top;
    layout.height_ = top + line.height;
    top += static_cast<int>(std::lround(line.height * style.lineSpacing));
    layout.width_ = std::max(layout.width_, line.width);
    layout.lines_.push_back(std::move(line));
  }
  const float h = HorizontalFraction(style.alignment);
  // In a block 100 wide, a line of 60 gets x 40 when right-aligned and 20 when centred.
  for (TextLine& line : layout.lines_)
    line.x = static_cast<int>(std::lround((layout.width_ - line.width) * h));
  // Even if the breaker gives an empty text one line, the block has no height.
  if (style.text.empty()) layout.height_ = 0;
  return layout;
}

}  // namespace eng
