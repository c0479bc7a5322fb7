#pragma once
// Turns a laid-out text into pictures: straight-alpha ARGB surfaces, one per band
// of lines (a long text, the terms of use, becomes several bands so no picture
// outgrows what a GPU takes as one texture).
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/render/TextLayout.h"

namespace eng {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class TextRasterizer {
 public:
  static constexpr int kMaxBandHeight = 2048;

  // A text's bands, each rasterised on its own, so a drawer makes only those that
  // show (the terms of use are megabytes of pixels, most of them scrolled away).
  // Bands cover the block plus the outline on every side: (Width + 2 * Outline) wide.
  struct BandLines {
    size_t first = 0, last = 0;  // the layout's lines [first, last)
    int top = 0;                 // pixels below the top of the padded block
    int height = 0;              // pixels, the outline included
  };
  static std::vector<BandLines> Bands(const TextLayout& layout);
  // Null when the picture cannot be made (logged).
  static SurfacePtr RasterizeBand(const TextLayout& layout, const BandLines& band);

  // Draws src over dst at (x, y), both straight-alpha ARGB8888 ("over" compositing).
  static void BlendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y);
};

}  // namespace eng
