/*
 * Keeps one entry per sprite name and hands out pointers to it. Get refuses names that failed
 * before, loads unknown ones through Load, and sends an SVG asked for at more texels than it has
 * through Rasterise. Both paths end in MakeTexture, which replaces the texture, its size, its
 * opacity and its kept texels together. The generation counter then tells holders of drawn
 * pictures that an entry may look different.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {

namespace {

struct RwDeleter {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

// SVG rasters grow in steps, so a sprite drawn at slowly growing sizes is not redone every frame.
int RoundUpToStep(int v) {
  // 32 stays 32, 33 becomes 64, and 0 stays 0.
  constexpr int kStep = 32;
  return (v + kStep - 1) / kStep * kStep;
}

bool IsSvg(const std::filesystem::path& path) { return path.extension() == ".svg"; }

// Textures up to this many texels keep a copy of them (a 256 x 256 nine-slice frame: 256 KB).
constexpr int kMaxKeptTexels = 256 * 256;

// The surface's texels as ARGB, and whether all of them are opaque.
bool ReadTexels(SDL_Surface* surface, std::vector<uint32_t>& texels) {
  // When the conversion fails, texels stays as the caller passed it and the result is false, so
  // the sprite counts as not opaque.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  texels.resize(static_cast<size_t>(argb->w) * argb->h);
  bool opaque = true;
  for (int y = 0; y < argb->h; ++y) {
    // SDL may pad rows, so they are stepped by pitch, in bytes. The copy is packed: texel (x, y)
    // is at y * w + x, as UniformColor expects.
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      texels[static_cast<size_t>(y) * argb->w + x] = row[x];
      opaque = opaque && (row[x] >> 24) == 0xFF;
    }
  }
  SDL_FreeSurface(argb);
  return opaque;
}

}  // namespace

std::optional<Color> Sprite::UniformColor(const Rect& texelRect) const {
  if (texels.empty()) return std::nullopt;
  const int x0 = static_cast<int>(std::lround(texelRect.x)), y0 = static_cast<int>(std::lround(texelRect.y));
  const int x1 = static_cast<int>(std::lround(texelRect.x + texelRect.width));
  const int y1 = static_cast<int>(std::lround(texelRect.y + texelRect.height));
  // The far edges are exclusive: x 4 with width 8 covers texels 4 to 11. This check also keeps the
  // indexing below in range.
  if (x0 < 0 || y0 < 0 || x1 > textureWidth || y1 > textureHeight || x0 >= x1 || y0 >= y1)
    return std::nullopt;
  const uint32_t first = texels[static_cast<size_t>(y0) * textureWidth + x0];
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (texels[static_cast<size_t>(y) * textureWidth + x] != first) return std::nullopt;
  return Color{static_cast<uint8_t>(first >> 16), static_cast<uint8_t>(first >> 8),
               static_cast<uint8_t>(first), static_cast<uint8_t>(first >> 24)};
}

bool TextureCache::MakeTexture(Sprite& sprite, SDL_Surface* surface) {
  // Made before the old texture is destroyed, so a failure leaves the sprite drawable as it was.
  // The surface stays the caller's to free.
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!texture) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (sprite.texture) SDL_DestroyTexture(sprite.texture);
  sprite.texture = texture;
  sprite.textureWidth = surface->w;
  sprite.textureHeight = surface->h;
  std::vector<uint32_t> texels;
  // Opacity comes from all the texels, before a large copy is dropped: 256 x 256 is kept, 256 x
  // 257 is not.
  sprite.opaque = ReadTexels(surface, texels);
  if (texels.size() > static_cast<size_t>(kMaxKeptTexels)) texels.clear();
  sprite.texels = std::move(texels);
  return true;
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

// SDL frees a renderer's textures along with it, so the cache must go before its renderer does.
TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [name, sprite] : sprites_)
    if (sprite.texture) SDL_DestroyTexture(sprite.texture);
  sprites_.clear();
  missing_.clear();
  ++generation_;
}

// The pointer stays valid until Clear, because map entries do not move. A later call with a
// greater need may replace the texture inside, so read it from the sprite each time instead of
// storing it.
const Sprite* TextureCache::Get(const std::string& name, int neededWidth, int neededHeight) {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    if (missing_.count(name)) return nullptr;
    Sprite sprite;
    if (!Load(name, sprite)) {
      missing_.insert(name);
      return nullptr;
    }
    it = sprites_.emplace(name, sprite).first;
  }
  Sprite& sprite = it->second;
  // Once the longer side has reached the cap, a bigger request gets the sprite as it is; without
  // that test it would be rasterised on every call.
  if (sprite.vector && (neededWidth > sprite.textureWidth || neededHeight > sprite.textureHeight) &&
      std::max(sprite.textureWidth, sprite.textureHeight) < kMaxSvgSize) {
    Rasterise(name, sprite, neededWidth, neededHeight);
    ++generation_;
  }
  return &sprite;
}

bool TextureCache::Load(const std::string& name, Sprite& sprite) {
  const auto path = Resources::Resolve("Sprites/" + name, {".png", ".svg"});
  if (!path) {
    Log::Warning("sprite: no assets/Sprites/" + name + ".png or .svg");
    return false;
  }
  SDL_Surface* surface = IMG_Load(path->string().c_str());
  if (!surface) {
    Log::Warning("sprite: cannot read " + path->string() + ": " + IMG_GetError());
    return false;
  }
  const bool made = MakeTexture(sprite, surface);
  // The sprite's own size is set only here. Rasterise changes just the texture's size, so
  // TexelsPerPixelX and Y rise above 1 for an enlarged SVG.
  sprite.width = static_cast<float>(surface->w);
  sprite.height = static_cast<float>(surface->h);
  sprite.vector = IsSvg(*path);
  SDL_FreeSurface(surface);
  if (!made) {
    Log::Warning("sprite: cannot make a texture of " + path->string() + ": " + SDL_GetError());
    return false;
  }
  LoadBorders();
  if (auto b = borders_.find(name); b != borders_.end()) sprite.border = b->second;
  return true;
}

void TextureCache::Rasterise(const std::string& name, Sprite& sprite, int neededWidth, int neededHeight) {
  const auto path = Resources::Resolve("Sprites/" + name, {".svg"});
  if (!path) return;
  // Keep the SVG's aspect: scale so both needs are met, within the size cap.
  const float scale = std::min(
      {std::max(RoundUpToStep(neededWidth) / sprite.width, RoundUpToStep(neededHeight) / sprite.height),
       kMaxSvgSize / sprite.width, kMaxSvgSize / sprite.height});
  // A 64 x 32 SVG needed at 70 x 20: the needs round up to 96 and 32, the ratios are 1.5 and 1,
  // the larger wins, and the raster is 96 x 48.
  const int w = std::max(1, static_cast<int>(std::ceil(sprite.width * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(sprite.height * scale)));
  std::unique_ptr<SDL_RWops, RwDeleter> rw(SDL_RWFromFile(path->string().c_str(), "rb"));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw.get(), w, h) : nullptr;
  if (!surface) {
    Log::Warning("sprite: cannot rasterise " + path->string() + ": " + IMG_GetError());
    sprite.vector = false;  // keep what we have; do not try every frame
    return;
  }
  if (!MakeTexture(sprite, surface)) sprite.vector = false;
  SDL_FreeSurface(surface);
}

void TextureCache::LoadBorders() {
  if (bordersLoaded_) return;
  // Set before reading, so an absent or broken file is tried once per cache, not on each Load.
  bordersLoaded_ = true;
  const auto text = Resources::LoadText("Sprites/sprites.json");
  if (!text) return;
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    Log::Warning("sprite: assets/Sprites/sprites.json is not a JSON object; its borders are ignored");
    return;
  }
  for (const auto& [name, entry] : json.items()) {
    // A non-object entry and an object without a border both give end(), and are skipped without a
    // warning.
    const auto border = entry.is_object() ? entry.find("border") : entry.end();
    if (border == entry.end()) continue;
    if (!border->is_array() || border->size() != 4 ||
        !std::all_of(border->begin(), border->end(), [](const auto& v) { return v.is_number(); })) {
      Log::Warning("sprite: sprites.json: " + name + ".border must be [left, right, top, bottom]");
      continue;
    }
    borders_[name] = {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                      (*border)[3].get<float>()};
  }
}

}  // namespace eng
