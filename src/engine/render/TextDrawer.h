#pragma once
// Draws Text components. Each text keeps its rasterised picture (textures of the
// renderer it is drawn with) and is laid out and rasterised again only when its
// content, style, colour, wrap width or the pixel scale changes. Alpha (the
// text's colour alpha times opacity groups) is applied when drawing.
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/QuadDrawer.h"
#include "engine/render/TextStyle.h"

namespace eng {

class TextDrawer {
 public:
  explicit TextDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextDrawer();
  TextDrawer(const TextDrawer&) = delete;
  TextDrawer& operator=(const TextDrawer&) = delete;

  void Draw(QuadDrawer& out, const Text& text, const Rect& local, const Affine2& world, float alpha);
  // Forgets pictures of texts that have not been drawn for a while (destroyed panels).
  void EndFrame();
  // How many times a text has been rasterised (tests check that unchanged texts are not).
  uint64_t RasterisedCount() const { return rasterised_; }

 private:
  struct Band {
    SDL_Texture* texture = nullptr;
    int top = 0, width = 0, height = 0;
  };
  struct Picture {
    TextStyle style;
    float scale = 0;
    int width = 0, height = 0, outline = 0;  // block pixels, outline excluded
    std::vector<Band> bands;
    uint64_t lastDrawn = 0;
  };

  Picture& PictureOf(const Text& text, float wrapWidth, float scale);
  static void Release(Picture& picture);

  SDL_Renderer* renderer_;
  std::unordered_map<const Text*, Picture> pictures_;
  uint64_t frame_ = 0;
  uint64_t rasterised_ = 0;
};

}  // namespace eng
