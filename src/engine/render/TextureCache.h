#pragma once
// Sprites by resource name, one texture per name and renderer: assets/Sprites/<name>.png,
// else <name>.svg. An SVG is rasterised once at its own size and again, larger,
// only when it is drawn bigger than it has been so far (never on every size change).
// Nine-slice borders may also come from assets/Sprites/sprites.json,
// {"name": {"border": [left, right, top, bottom]}}, for images that give none.
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Sprite {
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  float width = 0, height = 0;  // in sprite pixels (an SVG's own size)
  Insets border;                // from sprites.json; zero when not listed
  bool vector = false;          // from an SVG: can be rasterised again, larger
  bool opaque = false;          // every texel has alpha 255: drawn without blending on GPUs
  // The texture's texels (ARGB, rows top down), kept for small textures only: they tell
  // which parts of a nine-slice are one flat colour.
  std::vector<uint32_t> texels;
  // Texture pixels per sprite pixel.
  float TexelsPerPixelX() const { return width > 0 ? textureWidth / width : 1; }
  float TexelsPerPixelY() const { return height > 0 ? textureHeight / height : 1; }
  // The colour of every texel in the (whole-texel) rectangle, when they are all the same.
  std::optional<Color> UniformColor(const Rect& texelRect) const;
};

class TextureCache {
 public:
  static constexpr int kMaxSvgSize = 4096;

  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite, its texture at least neededWidth x neededHeight texels when it is an
  // SVG. Null when no such sprite exists (logged once per name).
  const Sprite* Get(const std::string& name, int neededWidth = 0, int neededHeight = 0);
  void Clear();
  // Sprites found missing are looked for again: files that arrive later (the
  // browser build's second package, docs/web.md) are then drawn.
  void ForgetMissing() {
    missing_.clear();
    ++generation_;
  }
  // Goes up whenever a sprite may look different from before (an SVG rasterised again,
  // larger; missing sprites looked for again): pictures kept of what was drawn with
  // sprites (the renderer's layers) are drawn again.
  uint64_t Generation() const { return generation_; }

 private:
  bool Load(const std::string& name, Sprite& sprite);
  void Rasterise(const std::string& name, Sprite& sprite, int neededWidth, int neededHeight);
  void LoadBorders();
  bool MakeTexture(Sprite& sprite, SDL_Surface* surface);

  SDL_Renderer* renderer_;
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::set<std::string, std::less<>> missing_;
  std::map<std::string, Insets, std::less<>> borders_;
  bool bordersLoaded_ = false;
  uint64_t generation_ = 0;
};

}  // namespace eng
