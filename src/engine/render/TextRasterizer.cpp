/*
 * Paints a laid-out text into surfaces, one per band of consecutive lines. Bands only plans,
 * picking the line ranges and heights; RasterizeBand later paints one of them, span by span,
 * through DrawSpan and BlendOver. Surfaces have straight alpha and a margin of the outline's
 * thickness on every side, which both functions have to count alike.
 */
#include "engine/render/TextRasterizer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

namespace eng {

namespace {

SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, c.a}; }

SurfacePtr NewSurface(int w, int h) {
  SurfacePtr s(
      SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888));
  // Fully transparent to begin with, because BlendOver reads the destination's alpha.
  if (s) SDL_FillRect(s.get(), nullptr, 0);
  return s;
}

// Glyphs of one span at (x, y) in the band: the outline first, the fill over it.
void DrawSpan(SDL_Surface* band, const TextSpan& span, const TextLayout& layout, int x, int baseline) {
  FontLibrary& fonts = FontLibrary::Instance();
  TTF_Font* font = fonts.Get(span.face, span.pixelSize);
  if (!font || span.utf8.empty()) return;
  // Placed by this font's own ascent, so spans of different sizes stand on one baseline: baseline
  // 40 and ascent 30 put the top at 10.
  const int y = baseline - TTF_FontAscent(font);
  const int o = layout.Outline();
  if (o > 0) {
    if (TTF_Font* outlined = fonts.Get(span.face, span.pixelSize, o)) {
      Color oc = layout.Style().outlineColor;
      SurfacePtr glyphs(TTF_RenderUTF8_Blended(outlined, span.utf8.c_str(), ToSdl(oc)));
      // Outlined glyphs extend o pixels further on each side; shifting by o centres them behind
      // the fill.
      if (glyphs) TextRasterizer::BlendOver(band, glyphs.get(), x - o, y - o);
    }
  }
  SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, span.utf8.c_str(), ToSdl(span.color)));
  if (!glyphs) {
    Log::Warning(std::string("text: cannot draw \"") + span.utf8 + "\": " + TTF_GetError());
    return;
  }
  TextRasterizer::BlendOver(band, glyphs.get(), x, y);
}

}  // namespace

// Both surfaces must have 32-bit pixels with alpha in the top byte. The loops cover only the
// overlap: at x -2, reading starts at source column 2.
void TextRasterizer::BlendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
  for (int py = y0; py < y1; ++py) {
    const auto* s =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (py - y) * src->pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + py * dst->pitch);
    for (int px = x0; px < x1; ++px) {
      const Uint32 sp = s[px - x];
      const Uint32 sa = sp >> 24;
      if (sa == 0) continue;
      const Uint32 dp = d[px];
      const Uint32 da = dp >> 24;
      if (sa == 255 || da == 0) {
        d[px] = sp;
        continue;
      }
      // out = src + dst * (1 - srcA), in straight alpha.
      const Uint32 dw = da * (255 - sa);  // dst weight, scaled by 255
      // Source alpha 128 over an opaque pixel gives dw 32385 and outA255 65025; a channel of 200
      // over 100 comes to 150, and the alpha stays 255.
      const Uint32 outA255 = sa * 255 + dw;
      auto channel = [&](int shift) {
        const Uint32 sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
        return ((sc * sa * 255 + dc * dw) + outA255 / 2) / outA255;
      };
      const Uint32 outA = (outA255 + 127) / 255;
      d[px] = (outA << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
}

std::vector<TextRasterizer::BandLines> TextRasterizer::Bands(const TextLayout& layout) {
  std::vector<BandLines> bands;
  const auto& lines = layout.Lines();
  // No width means no bands, which TextDrawer takes as nothing to draw.
  if (layout.Width() <= 0) return bands;
  const int o = layout.Outline();
  size_t first = 0;
  while (first < lines.size()) {
    // The first line is taken unchecked, so one taller than the limit still gets a band and the
    // loop moves on. The limit leaves out the outline margin.
    size_t last = first + 1;
    while (last < lines.size() && lines[last].top + lines[last].height - lines[first].top <= kMaxBandHeight)
      ++last;
    const int top = lines[first].top;
    bands.push_back({first, last, top, lines[last - 1].top + lines[last - 1].height - top + 2 * o});
    first = last;
  }
  return bands;
}

SurfacePtr TextRasterizer::RasterizeBand(const TextLayout& layout, const BandLines& band) {
  const int o = layout.Outline();
  SurfacePtr surface = NewSurface(layout.Width() + 2 * o, band.height);
  if (!surface) {
    Log::Error(std::string("text: cannot make a picture for a text: ") + SDL_GetError());
    return nullptr;
  }
  SDL_LockSurface(surface.get());
  for (size_t i = band.first; i < band.last; ++i) {
    const TextLine& line = layout.Lines()[i];
    for (const TextSpan& span : line.spans)
      DrawSpan(surface.get(), span, layout, o + line.x + span.x, o + line.top - band.top + line.ascent);
  }
  SDL_UnlockSurface(surface.get());
  return surface;
}

}  // namespace eng
