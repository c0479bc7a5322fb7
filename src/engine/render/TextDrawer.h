#pragma once
// Draws Text components. Each text keeps its rasterised picture (textures of the
// renderer it is drawn with) and is laid out and rasterised again only when its
// content, style, colour, wrap width or the pixel scale changes. A tall text's
// bands are each rasterised when they first show (the terms of use scroll through
// a window). Alpha (the text's colour alpha times opacity groups) is applied when
// drawing.
#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/QuadDrawer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextStyle.h"

namespace eng {

class TextDrawer {
 public:
  explicit TextDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextDrawer();
  TextDrawer(const TextDrawer&) = delete;
  TextDrawer& operator=(const TextDrawer&) = delete;

  void Draw(QuadDrawer& out, const Text& text, const Rect& local, const Affine2& world, float alpha);
  // The pixels its picture covers when drawn so (a text may overflow its rect), laid out
  // now if it has changed; empty when it draws nothing.
  PixelRect Bounds(const QuadDrawer& out, const Text& text, const Rect& local, const Affine2& world);
  // Forgets pictures of texts that have not been drawn for a while (destroyed panels).
  void EndFrame();
  // Forgets every picture: the fonts changed, every text is laid out and drawn anew.
  void Forget();
  // How many times a text has been rasterised (tests check that unchanged texts are not).
  uint64_t RasterisedCount() const { return rasterised_; }

 private:
  struct Band {
    TextRasterizer::BandLines lines;
    SDL_Texture* texture = nullptr;  // null until the band first shows
    bool failed = false;             // could not be made; not tried again
  };
  struct Picture {
    TextStyle style;
    float scale = 0;
    int width = 0, height = 0, outline = 0;  // block pixels, outline excluded
    std::vector<Band> bands;
    std::optional<TextLayout> layout;  // kept while a band is still to be made
    uint64_t lastDrawn = 0;
  };

  Picture& PictureOf(const Text& text, float wrapWidth, float scale);
  // Rasterises the band into a texture; false when it cannot be made.
  bool MakeBand(Picture& picture, Band& band);
  static void Release(Picture& picture);
  static size_t Pixels(const Picture& picture);
  // Puts a text's old picture aside (the oldest aside goes when there are too many)...
  void Keep(Picture& picture);
  // ...and takes one back when it is what the text now shows.
  bool TakeKept(Picture& picture, const Text& text, float wrapWidth, float scale);

  SDL_Renderer* renderer_;
  std::unordered_map<const Text*, Picture> pictures_;
  std::vector<Picture> kept_;  // oldest first
  size_t keptPixels_ = 0;
  // About the texts of a list flung through a few hundred rows (8 MB of textures).
  static constexpr size_t kKeptPixels = 2'000'000;
  uint64_t frame_ = 0;
  uint64_t rasterised_ = 0;
};

}  // namespace eng
