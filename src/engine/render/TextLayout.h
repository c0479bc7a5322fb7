#pragma once
// Lays a styled text out in pixels at a given scale (pixels per canvas unit):
// rich-text runs, faces and sizes per character, line breaking, alignment of each
// line inside the text block. Rasterising is TextRasterizer's job.
#include <string>
#include <vector>

#include "engine/render/TextStyle.h"

namespace eng {

// Characters of one line that share face, size and colour.
struct TextSpan {
  std::string utf8;
  Text::Font face = Text::Font::Regular;
  int pixelSize = 0;
  Color color;
  int x = 0;  // from the line's left edge
  int width = 0;
};

struct TextLine {
  std::vector<TextSpan> spans;
  int x = 0;    // from the block's left edge (alignment)
  int top = 0;  // from the block's top edge
  int width = 0;
  int height = 0;  // the tallest face's line skip
  int ascent = 0;  // baseline below top
};

class TextLayout {
 public:
  static TextLayout Build(const TextStyle& style, float pixelScale);

  const std::vector<TextLine>& Lines() const { return lines_; }
  // The block holding every line, in pixels (outline not included).
  int Width() const { return width_; }
  int Height() const { return height_; }
  float Scale() const { return scale_; }
  // Outline thickness in pixels (0: none).
  int Outline() const { return outline_; }
  const TextStyle& Style() const { return style_; }

 private:
  TextStyle style_;
  std::vector<TextLine> lines_;
  int width_ = 0;
  int height_ = 0;
  float scale_ = 1;
  int outline_ = 0;
};

}  // namespace eng
