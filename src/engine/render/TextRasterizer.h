#pragma once
// Turns a laid-out text into pictures: straight-alpha ARGB surfaces, one per band
// of lines (a long text, the terms of use, becomes several bands so no picture
// outgrows what a GPU takes as one texture).
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/TextLayout.h"

namespace eng {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct TextBand {
  SurfacePtr surface;
  int top = 0;  // pixels below the top of the padded block
};

class TextRasterizer {
 public:
  static constexpr int kMaxBandHeight = 2048;

  // Bands cover the block plus the outline on every side: (Width + 2 * Outline) wide.
  static std::vector<TextBand> Rasterize(const TextLayout& layout);
  // The same bands handed over one at a time, top first, so that a caller turning
  // them into textures never holds more than one band's pixels at once (the terms
  // of use are megabytes of them). False when a band could not be made: the bands
  // handed over until then are not the whole text (Rasterize gives none then).
  static bool RasterizeEach(const TextLayout& layout, const std::function<void(TextBand)>& take);

  // Draws src over dst at (x, y), both straight-alpha ARGB8888 ("over" compositing).
  static void BlendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y);
};

}  // namespace eng
