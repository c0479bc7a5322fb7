#include "engine/render/Layers.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace eng {

namespace {

// Pixels of a layer's own masks, or of none (the whole texture).
constexpr int kFar = 1 << 20;

double Area(const PixelRect& r) { return static_cast<double>(r.w) * r.h; }

// Compositing turns neither rotates nor mirrors a texture: a layer placed so is drawn directly.
bool Upright(const Affine2& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

}  // namespace

const PixelRect Layers::kWhole{-kFar, -kFar, 2 * kFar, 2 * kFar};

Layers::Layers(SDL_Renderer* renderer, Uint32 pixelFormat)
    : renderer_(renderer),
      pixelFormat_(pixelFormat),
      // The texture holds its nodes blended over transparent black: colours already
      // multiplied by their alpha, so it goes over the frame as one and adds its colour.
      premultiplied_(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)),
      into_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return;
  SDL_Texture* probe = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, 1, 1);
  supported_ = probe && SDL_SetTextureBlendMode(probe, premultiplied_) == 0;
  if (probe) SDL_DestroyTexture(probe);
}

Layers::~Layers() {
  for (auto& [node, cached] : cached_) Release(cached);
}

void Layers::Forget() {
  for (auto& [node, cached] : cached_) cached.composed.clear();
}

void Layers::BeginFrame(const Viewport& view, uint64_t spriteGeneration) {
  ++frame_;
  if (view.TargetWidth() != view_.TargetWidth() || view.TargetHeight() != view_.TargetHeight() ||
      view.Scale() != view_.Scale()) {
    for (auto& [node, cached] : cached_) Release(cached);
    cached_.clear();
  }
  view_ = view;
  generation_ = spriteGeneration;
  roots_.clear();
  items_.clear();
  signature_.clear();
  chunks_.clear();
  area_ = 0;
}

size_t Layers::AddRoot(const Root& root) {
  roots_.push_back(root);
  return roots_.size() - 1;
}

void Layers::AddItem(const Item& item) { items_.push_back(item); }

bool Layers::Busy(const Item& item) {
  const std::string_view bytes(signature_);
  return history_.Busy(item.node, bytes.substr(item.signatureBegin, item.signatureEnd - item.signatureBegin),
                       frame_);
}

size_t Layers::ChunkEnd(size_t begin, const std::vector<bool>& busy) const {
  size_t end = begin + 1;
  while (end < items_.size() && !busy[end] && items_[end].root == items_[begin].root) ++end;
  return end;
}

void Layers::Draw(QuadDrawer& out, const DrawItem& draw) {
  std::vector<bool> busy(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) busy[i] = Busy(items_[i]);
  const auto direct = [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      out.SetClip(items_[i].clip);
      draw(out, items_[i], items_[i].world, items_[i].alpha);
    }
  };
  for (size_t begin = 0; begin < items_.size();) {
    const size_t end = busy[begin] ? begin + 1 : ChunkEnd(begin, busy);
    Use use = Use::Direct;
    if (end - begin >= 2) {
      PixelRect bounds;
      for (size_t i = begin; i < end; ++i) bounds = Union(bounds, items_[i].bounds);
      const size_t from = items_[begin].signatureBegin;
      const std::string signature = signature_.substr(from, items_[end - 1].signatureEnd - from);
      const Root& root = roots_[items_[begin].root];
      Cached& cached = cached_[items_[begin].node];
      cached.lastUsed = frame_;
      use = Decide(cached, root, signature, bounds);
      if (use == Use::Composed) {
        Compose(cached, signature, bounds, begin, end, draw);
        if (!cached.texture) use = Use::Direct;
      }
      if (use != Use::Direct) Composite(cached, root, out);
    }
    if (use == Use::Direct) direct(begin, end);
    chunks_.push_back({items_[begin].node, end - begin, use});
    begin = end;
  }
  Prune();
}

Layers::Use Layers::Decide(Cached& cached, const Root& root, const std::string& signature,
                           const PixelRect& bounds) {
  const bool changed = signature != cached.last;
  // What changed again within kSettleFrames of its last change (a row of a list being
  // flung, shown for another record every few frames) would be drawn into its texture
  // more often than copied from it: it is drawn directly until it has stood that long.
  const bool unsettled = cached.lastChange > 0 && frame_ - cached.lastChange < kSettleFrames;
  const bool churning = changed ? unsettled : unsettled && cached.composed != signature;
  if (changed) {
    cached.last = signature;
    cached.lastChange = frame_;
  }
  const bool scaleSettled = root.world.a == cached.lastWorld.a && root.world.d == cached.lastWorld.d;
  cached.lastWorld = root.world;
  if (!Upright(root.world) || root.alpha <= 0) return Use::Direct;

  const double target = static_cast<double>(view_.TargetWidth()) * view_.TargetHeight();
  const bool fresh = cached.texture && cached.composed == signature && cached.generation == generation_;
  const bool sameScale = root.world.a == cached.world.a && root.world.d == cached.world.d;
  // A layer scaling is composited scaled; once its scale stands, it is drawn again sharp.
  if (fresh && (sameScale || !scaleSettled)) {
    if (area_ + Area(cached.bounds) > kBudget * target) return Use::Direct;
    area_ += Area(cached.bounds);
    return Use::Composited;
  }
  if (churning || bounds.w <= 0 || bounds.h <= 0) return Use::Direct;
  if (Area(bounds) > target || area_ + Area(bounds) > kBudget * target) return Use::Direct;
  area_ += Area(bounds);
  return Use::Composed;
}

void Layers::Compose(Cached& cached, const std::string& signature, const PixelRect& bounds, size_t begin,
                     size_t end, const DrawItem& draw) {
  if (!MakeTexture(cached, bounds.w, bounds.h)) return;
  SDL_SetRenderTarget(renderer_, cached.texture);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  into_.SetViewport(view_.Part(bounds));
  const PixelRect whole{0, 0, bounds.w, bounds.h};
  for (size_t i = begin; i < end; ++i) {
    const PixelRect& c = items_[i].layerClip;
    into_.SetClip(Intersect(whole, {c.x - bounds.x, c.y - bounds.y, c.w, c.h}));
    // Its layer's opacity is the composite's, and no other group lies between.
    draw(into_, items_[i], items_[i].world, 1);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  cached.composed = signature;
  cached.generation = generation_;
  cached.bounds = bounds;
  cached.world = roots_[items_[begin].root].world;
}

void Layers::Composite(const Cached& cached, const Root& root, QuadDrawer& out) {
  // Where the texture's corners are now: back to its layer's space as it was drawn,
  // then out through where the layer is now.
  const Affine2 move = root.world * cached.world.Inverse();
  const auto now = [&](int x, int y) {
    return view_.CanvasToPixel(
        move.Apply(view_.PixelToCanvas({static_cast<float>(x), static_cast<float>(y)})));
  };
  const PixelRect& b = cached.bounds;
  const Vec2 p0 = now(b.x, b.y), p1 = now(b.x + b.w, b.y + b.h);
  const int x = static_cast<int>(std::lround(p0.x)), y = static_cast<int>(std::lround(p0.y));
  const bool sameScale = root.world.a == cached.world.a && root.world.d == cached.world.d;
  const SDL_Rect dst{x, y, sameScale ? b.w : static_cast<int>(std::lround(p1.x)) - x,
                     sameScale ? b.h : static_cast<int>(std::lround(p1.y)) - y};
  const auto a = static_cast<uint8_t>(std::lround(std::clamp(root.alpha, 0.0f, 1.0f) * 255));
  out.SetClip(root.clip);
  SDL_SetTextureColorMod(cached.texture, a, a, a);
  SDL_SetTextureAlphaMod(cached.texture, a);
  const SDL_Rect src{0, 0, b.w, b.h};
  SDL_RenderCopy(renderer_, cached.texture, &src, &dst);
}

bool Layers::MakeTexture(Cached& cached, int width, int height) {
  // A texture a little larger is used as it is: a layer that grows by a pixel is not
  // given a new one.
  if (cached.texture && cached.width >= width && cached.height >= height) return true;
  Release(cached);
  cached.texture = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!cached.texture) return false;
  cached.width = width;
  cached.height = height;
  SDL_SetTextureBlendMode(cached.texture, premultiplied_);
  SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
  return true;
}

void Layers::Release(Cached& cached) {
  if (cached.texture) SDL_DestroyTexture(cached.texture);
  cached.texture = nullptr;
  cached.composed.clear();
}

void Layers::Prune() {
  for (auto it = cached_.begin(); it != cached_.end();) {
    if (frame_ - it->second.lastUsed > kDropFrames) {
      Release(it->second);
      it = cached_.erase(it);
    } else {
      ++it;
    }
  }
  history_.Prune(frame_);
}

}  // namespace eng
