#include "engine/render/Backdrop.h"

namespace eng {

Backdrop::Backdrop(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  supported_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

Backdrop::~Backdrop() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool Backdrop::Use(const std::vector<Layer>& layers, int targetWidth, int targetHeight) {
  const bool still = !layers.empty() && layers == layers_ && targetWidth == width_ && targetHeight == height_;
  if (!still) {
    // Moving layers (a pan, a zoom) are drawn directly: composing every frame costs more.
    layers_ = layers;
    width_ = targetWidth;
    height_ = targetHeight;
    composed_ = false;
    return false;
  }
  if (!supported_) return false;
  if (texture_ && !composed_) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h);
    if (w != width_ || h != height_) {
      SDL_DestroyTexture(texture_);
      texture_ = nullptr;
    }
  }
  if (!texture_) {
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!texture_) {
      supported_ = false;
      return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  return true;
}

void Backdrop::BeginCompose() { SDL_SetRenderTarget(renderer_, texture_); }

void Backdrop::EndCompose() {
  SDL_SetRenderTarget(renderer_, nullptr);
  composed_ = true;
}

void Backdrop::Copy(const PixelRect& canvas) {
  const SDL_Rect r{canvas.x, canvas.y, canvas.w, canvas.h};
  SDL_RenderCopy(renderer_, texture_, &r, &r);
}

}  // namespace eng
