#include "engine/render/Backdrop.h"

#include <algorithm>

namespace eng {

namespace {

size_t CommonPrefix(const std::string& a, const std::string& b) {
  return static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

}  // namespace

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
  // is drawn directly, as composing every frame would cost more. The signatures are
  // compared once; each stop then only looks at where they part.
  const size_t stillBytes = sameTarget ? CommonPrefix(signature, last_) : 0;
  const size_t composedBytes = CommonPrefix(signature, composed_) == composed_.size() ? composed_.size() : 0;
  const Stop* still = nullptr;
  const Stop* composed = nullptr;
  for (const Stop& stop : stops) {
    if (stop.bytes <= stillBytes) still = &stop;
    if (composedBytes > 0 && stop.bytes == composedBytes) composed = &stop;
  }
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
  if (composed == still) return still->nodes;
  if (composed && candidateFrames_ < kSettleFrames) return composed->nodes;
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
