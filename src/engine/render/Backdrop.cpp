#include "engine/render/Backdrop.h"

namespace eng {

Backdrop::Backdrop(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  supported_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

Backdrop::~Backdrop() {
  if (texture_) SDL_DestroyTexture(texture_);
}

size_t Backdrop::Use(const std::string& signature, const std::vector<Stop>& stops, int targetWidth,
                     int targetHeight) {
  needsComposing_ = false;
  const bool sameTarget = targetWidth == width_ && targetHeight == height_;
  if (!sameTarget) composed_.clear();
  width_ = targetWidth;
  height_ = targetHeight;
  // The longest run that stood still since last frame: what moves (a pan, a zoom)
  // is drawn directly, as composing every frame would cost more.
  const Stop* still = nullptr;
  for (const Stop& stop : stops)
    if (sameTarget && last_.size() >= stop.bytes &&
        signature.compare(0, stop.bytes, last_, 0, stop.bytes) == 0)
      still = &stop;
  last_ = signature;
  if (!still || !supported_ || !MakeTexture()) return 0;
  // A new still run is composed at once when nothing composed fits this frame, else
  // only once it has stood for kSettleFrames: a screen where something keeps coming
  // and going would otherwise compose again and again.
  if (still->bytes == candidateBytes_) {
    ++candidateFrames_;
  } else {
    candidateBytes_ = still->bytes;
    candidateFrames_ = 1;
  }
  if (composed_.size() == still->bytes && signature.compare(0, still->bytes, composed_) == 0)
    return still->nodes;
  if (candidateFrames_ < kSettleFrames)
    for (const Stop& stop : stops)
      if (stop.bytes == composed_.size() && signature.compare(0, stop.bytes, composed_) == 0)
        return stop.nodes;
  pending_.assign(signature, 0, still->bytes);
  needsComposing_ = true;
  return still->nodes;
}

bool Backdrop::MakeTexture() {
  if (texture_) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h);
    if (w == width_ && h == height_) return true;
    SDL_DestroyTexture(texture_);
  }
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  composed_.clear();
  if (!texture_) {
    supported_ = false;
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  return true;
}

void Backdrop::BeginCompose() { SDL_SetRenderTarget(renderer_, texture_); }

void Backdrop::EndCompose() {
  SDL_SetRenderTarget(renderer_, nullptr);
  composed_ = pending_;
  needsComposing_ = false;
}

void Backdrop::Copy(const PixelRect& canvas) {
  const SDL_Rect r{canvas.x, canvas.y, canvas.w, canvas.h};
  SDL_RenderCopy(renderer_, texture_, &r, &r);
}

}  // namespace eng
