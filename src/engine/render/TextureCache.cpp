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
  constexpr int kStep = 32;
  return (v + kStep - 1) / kStep * kStep;
}

bool IsSvg(const std::filesystem::path& path) { return path.extension() == ".svg"; }

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [name, sprite] : sprites_)
    if (sprite.texture) SDL_DestroyTexture(sprite.texture);
  sprites_.clear();
  missing_.clear();
}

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
  if (sprite.vector && (neededWidth > sprite.textureWidth || neededHeight > sprite.textureHeight) &&
      std::max(sprite.textureWidth, sprite.textureHeight) < kMaxSvgSize) {
    Rasterise(name, sprite, neededWidth, neededHeight);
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
  sprite.texture = MakeTexture(renderer_, surface);
  sprite.width = static_cast<float>(surface->w);
  sprite.height = static_cast<float>(surface->h);
  sprite.textureWidth = surface->w;
  sprite.textureHeight = surface->h;
  sprite.vector = IsSvg(*path);
  SDL_FreeSurface(surface);
  if (!sprite.texture) {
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
  const int w = std::max(1, static_cast<int>(std::ceil(sprite.width * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(sprite.height * scale)));
  std::unique_ptr<SDL_RWops, RwDeleter> rw(SDL_RWFromFile(path->string().c_str(), "rb"));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw.get(), w, h) : nullptr;
  if (!surface) {
    Log::Warning("sprite: cannot rasterise " + path->string() + ": " + IMG_GetError());
    sprite.vector = false;  // keep what we have; do not try every frame
    return;
  }
  SDL_Texture* texture = MakeTexture(renderer_, surface);
  if (texture) {
    SDL_DestroyTexture(sprite.texture);
    sprite.texture = texture;
    sprite.textureWidth = surface->w;
    sprite.textureHeight = surface->h;
  } else {
    sprite.vector = false;
  }
  SDL_FreeSurface(surface);
}

void TextureCache::LoadBorders() {
  if (bordersLoaded_) return;
  bordersLoaded_ = true;
  const auto text = Resources::LoadText("Sprites/sprites.json");
  if (!text) return;
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    Log::Warning("sprite: assets/Sprites/sprites.json is not a JSON object; its borders are ignored");
    return;
  }
  for (const auto& [name, entry] : json.items()) {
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
