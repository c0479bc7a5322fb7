/*
 * Walks the node trees depth-first, passing transform, opacity and clip down as arguments, so a
 * change made for one branch does not leak into its siblings. Images and texts go to their
 * drawers, which emit quads through one shared QuadDrawer. The clip is also set on that
 * QuadDrawer, so a masked node has to put it back after its children. Draw sets the viewport first
 * because the canvas area and the text scale are read from it.
 */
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
  // Adding 127 before the division rounds to nearest, and 255 leaves the other factor unchanged:
  // 200 * 255 + 127 over 255 is 200.
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color WithOpacity(Color c, float alpha) {
  c.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * c.a));
  return c;
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give zero sizes instead of negative ones: x 0..10 against x 20..25
  // gives x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// images_ is built from textures_, so textures_ has to stay declared before it in the class.
Renderer::Renderer(SDL_Renderer* target)
    : target_(target), out_(target), textures_(target), images_(textures_), texts_(target) {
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
  const PixelRect canvas = out_.View().CanvasArea();
  out_.SetClip(canvas);
  DrawTree(scene.Root(), Affine2::Identity(), 1, canvas);
  DrawTree(scene.PersistentRoot(), Affine2::Identity(), 1, canvas);
  SDL_RenderSetClipRect(target_, nullptr);
  texts_.EndFrame();
}

void Renderer::DrawTree(const Node& node, const Affine2& parentWorld, float parentAlpha,
                        const PixelRect& clip) {
  if (!node.ActiveSelf()) return;
  const Affine2 world = parentWorld * node.Rect().LocalMatrix();
  float alpha = parentAlpha;
  if (const auto* group = node.Get<OpacityGroup>())
    alpha = (group->ignoreParentGroups ? 1 : alpha) * group->alpha;

  const Mask* mask = node.Get<Mask>();
  // The node's own graphics come before the clip is narrowed, so a mask does not cut its own
  // image. A hidden mask graphic hides the node's text too.
  if (!mask || mask->showMaskGraphic) DrawOwnGraphics(node, world, alpha);
  if (node.Children().empty()) return;

  PixelRect childClip = clip;
  if (mask) {
    childClip = Intersect(clip, out_.Bounds(world, node.Rect().LocalRect()));
    // Leaving here is possible without a restore, since the clip has not been changed yet.
    if (childClip.w <= 0 || childClip.h <= 0) return;
    out_.SetClip(childClip);
  }
  for (const auto& child : node.Children()) DrawTree(*child, world, alpha, childClip);
  if (mask) out_.SetClip(clip);
}

void Renderer::DrawOwnGraphics(const Node& node, const Affine2& world, float alpha) {
  // Skips this node only; DrawTree still visits the children, because a group that ignores its
  // parents can be visible below a transparent one.
  if (alpha <= 0) return;
  const Rect local = node.Rect().LocalRect();
  if (const auto* image = node.Get<Image>()) {
    Color color = image->color;
    if (const auto* button = node.Get<Button>()) color = Multiply(color, button->CurrentTint());
    images_.Draw(out_, *image, local, world, WithOpacity(color, alpha));
  }
  if (const auto* text = node.Get<Text>()) texts_.Draw(out_, *text, local, world, alpha);
}

}  // namespace eng
