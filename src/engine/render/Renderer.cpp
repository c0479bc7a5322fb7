#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextMeasurer.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Mask.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"

namespace eng {

namespace {

Color Multiply(Color a, Color b) {
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color WithOpacity(Color c, float alpha) {
  c.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * c.a));
  return c;
}

float GroupAlpha(const Node& node, float parentAlpha) {
  const auto* group = node.Get<OpacityGroup>();
  return group ? (group->ignoreParentGroups ? 1 : parentAlpha) * group->alpha : parentAlpha;
}

Color ImageColor(const Node& node, const Image& image, float alpha) {
  Color color = image.color;
  if (const auto* button = node.Get<Button>()) color = Multiply(color, button->CurrentTint());
  return WithOpacity(color, alpha);
}

template <class T>
void Append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything about a node that changes what it draws.
void Sign(std::string& out, const Node& node, const Affine2& world, float alpha, const Image* image,
          Color color, const Text* text) {
  Append(out, &node);
  Append(out, world);
  Append(out, node.Rect().LocalRect());
  Append(out, alpha);
  if (image) {
    Append(out, color);
    Append(out, image->type);
    Append(out, image->sliceBorder);
    Append(out, image->fillMethod);
    Append(out, image->fillOrigin);
    Append(out, image->fillAmount);
    Append(out, image->preserveAspect);
    out += image->sprite;
    out += '\0';
  }
  if (text) {
    Append(out, text->font);
    Append(out, text->fontSize);
    Append(out, text->color);
    Append(out, text->alignment);
    Append(out, text->wrap);
    Append(out, text->japaneseLineBreak);
    Append(out, text->lineSpacing);
    Append(out, text->richText);
    Append(out, text->outlineColor);
    Append(out, text->outlineWidth);
    out += text->text;
    out += '\0';
  }
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target, Uint32 pixelFormat)
    : target_(target),
      out_(target),
      textures_(target),
      images_(textures_),
      texts_(target),
      backdrop_(target, pixelFormat) {
  TextMeasurer::Install();
}

void Renderer::PrepareGlWindow() {
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

Viewport Renderer::CurrentViewport() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(target_, &w, &h) != 0) return Viewport();
  return Viewport(w, h);
}

void Renderer::Draw(const Scene& scene) {
  out_.SetViewport(CurrentViewport());
  SDL_RenderSetClipRect(target_, nullptr);
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  SDL_RenderClear(target_);
  // Nothing spills onto the letterbox bars.
  canvas_ = out_.View().CanvasArea();
  out_.SetClip(canvas_);
  cover_ = nullptr;
  layerNodes_.clear();
  signature_.clear();
  stops_.clear();
  collecting_ = false;
  FindCover(scene.Root(), Affine2::Identity(), 1, canvas_);
  FindCover(scene.PersistentRoot(), Affine2::Identity(), 1, canvas_);
  DrawBars();
  const size_t held = DrawBackdrop();
  lastHidden_ = held > 0 ? layerNodes_[held - 1].node : nullptr;
  hiding_ = cover_ != nullptr;
  DrawTree(scene.Root(), Affine2::Identity(), 1, canvas_);
  DrawTree(scene.PersistentRoot(), Affine2::Identity(), 1, canvas_);
  SDL_RenderSetClipRect(target_, nullptr);
  texts_.EndFrame();
}

// A screen of another shape than the canvas (a tall phone, a phone on its side):
// the picture that covers the canvas is drawn again into the bars, stretched from
// the canvas's middle over the whole target, so that the screen's background goes
// on to the edges while the play area keeps its layout. Without a cover the bars
// stay black.
void Renderer::DrawBars() {
  const Viewport& view = out_.View();
  if (!cover_ || (canvas_.w == view.TargetWidth() && canvas_.h == view.TargetHeight())) return;
  const Vec2 middle = view.PixelToCanvas({canvas_.x + canvas_.w / 2.0f, canvas_.y + canvas_.h / 2.0f});
  const Vec2 stretch{static_cast<float>(view.TargetWidth()) / static_cast<float>(canvas_.w),
                     static_cast<float>(view.TargetHeight()) / static_cast<float>(canvas_.h)};
  const Affine2 outward =
      Affine2::FromTrs(middle, 0, stretch) * Affine2::FromTrs({-middle.x, -middle.y}, 0, {1, 1});
  const LayerNode& cover = layerNodes_.front();
  const PixelRect bars[] = {
      {0, 0, view.TargetWidth(), canvas_.y},                                                        // above
      {0, canvas_.y + canvas_.h, view.TargetWidth(), view.TargetHeight() - canvas_.y - canvas_.h},  // below
      {0, 0, canvas_.x, view.TargetHeight()},                                                       // left
      {canvas_.x + canvas_.w, 0, view.TargetWidth() - canvas_.x - canvas_.w, view.TargetHeight()},  // right
  };
  for (const PixelRect& bar : bars) {
    if (bar.w <= 0 || bar.h <= 0) continue;
    out_.SetClip(bar);
    DrawOwnGraphics(*cover.node, outward * cover.world, cover.alpha);
  }
  out_.SetClip(canvas_);
}

void Renderer::DrawTree(const Node& node, const Affine2& parentWorld, float parentAlpha,
                        const PixelRect& clip) {
  if (!node.ActiveSelf()) return;
  const Affine2 world = parentWorld * node.Rect().LocalMatrix();
  const float alpha = GroupAlpha(node, parentAlpha);
  const bool hidden = hiding_ && !(&node == cover_ && !lastHidden_);
  if (&node == (lastHidden_ ? lastHidden_ : cover_)) hiding_ = false;

  const Mask* mask = node.Get<Mask>();
  if ((!mask || mask->showMaskGraphic) && !hidden) DrawOwnGraphics(node, world, alpha);
  if (node.Children().empty()) return;

  PixelRect childClip = clip;
  if (mask) {
    childClip = Intersect(clip, out_.Bounds(world, node.Rect().LocalRect()));
    if (childClip.w <= 0 || childClip.h <= 0) return;
    out_.SetClip(childClip);
  }
  for (const auto& child : node.Children()) DrawTree(*child, world, alpha, childClip);
  if (mask) out_.SetClip(clip);
}

void Renderer::FindCover(const Node& node, const Affine2& parentWorld, float parentAlpha,
                         const PixelRect& clip) {
  if (!node.ActiveSelf()) return;
  const Affine2 world = parentWorld * node.Rect().LocalMatrix();
  const float alpha = GroupAlpha(node, parentAlpha);
  const Mask* mask = node.Get<Mask>();
  if ((!mask || mask->showMaskGraphic) && alpha > 0) Collect(node, world, alpha, clip);
  const PixelRect childClip = mask ? Intersect(clip, out_.Bounds(world, node.Rect().LocalRect())) : clip;
  if (childClip.w <= 0 || childClip.h <= 0) return;
  for (const auto& child : node.Children()) FindCover(*child, world, alpha, childClip);
}

void Renderer::Collect(const Node& node, const Affine2& world, float alpha, const PixelRect& clip) {
  const auto* image = node.Get<Image>();
  const auto* text = node.Get<Text>();
  const bool textShows = text && !text->text.empty();
  const Color color = image ? ImageColor(node, *image, alpha) : Color::Clear();
  if (color.a == 0 && !textShows) return;  // draws nothing
  const bool fills = image && !textShows && clip == canvas_ &&
                     images_.FillsArea(out_, *image, node.Rect().LocalRect(), world, color, canvas_);
  if (fills && images_.IsOpaque(*image, color)) {
    cover_ = &node;
    layerNodes_.clear();
    signature_.clear();
    stops_.clear();
    collecting_ = true;
  } else if (!collecting_) {
    return;
  }
  layerNodes_.push_back({&node, world, alpha, clip});
  Append(signature_, clip);
  Sign(signature_, node, world, alpha, color.a > 0 ? image : nullptr, color, textShows ? text : nullptr);
  const PixelRect shown = Intersect(clip, out_.Bounds(world, node.Rect().LocalRect()));
  const size_t pixels = (stops_.empty() ? 0 : stops_.back().pixels) + static_cast<size_t>(shown.w) * shown.h;
  stops_.push_back({layerNodes_.size(), signature_.size(), fills, pixels});
}

size_t Renderer::DrawBackdrop() {
  const Backdrop::Plan plan =
      backdrop_.Use(signature_, stops_, out_.View().TargetWidth(), out_.View().TargetHeight());
  if (plan.held == 0) return 0;
  if (plan.Composes()) {
    backdrop_.BeginCompose(canvas_);
    for (size_t i = plan.composeFrom; i < plan.held; ++i) {
      if (plan.split > 0 && i == plan.split) backdrop_.Split(canvas_);
      out_.SetClip(layerNodes_[i].clip);  // a new target drops the clip
      DrawOwnGraphics(*layerNodes_[i].node, layerNodes_[i].world, layerNodes_[i].alpha);
    }
    backdrop_.EndCompose();
    out_.SetClip(canvas_);
  }
  backdrop_.Copy(canvas_);
  return plan.held;
}

void Renderer::DrawOwnGraphics(const Node& node, const Affine2& world, float alpha) {
  if (alpha <= 0) return;
  const Rect local = node.Rect().LocalRect();
  if (const auto* image = node.Get<Image>())
    images_.Draw(out_, *image, local, world, ImageColor(node, *image, alpha));
  if (const auto* text = node.Get<Text>()) texts_.Draw(out_, *text, local, world, alpha);
}

}  // namespace eng
