/*
 * Fits the canvas into the target once, in the constructor, as a whole-pixel area and a scale per
 * axis. The conversions both ways use just these and the canvas height, which flips y.
 */
#include "engine/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace eng {

Viewport::Viewport(int pixelWidth, int pixelHeight, Vec2 canvasSize)
    : targetWidth_(std::max(pixelWidth, 1)),
      targetHeight_(std::max(pixelHeight, 1)),
      canvasSize_(canvasSize) {
  const float fit = std::min(targetWidth_ / canvasSize_.x, targetHeight_ / canvasSize_.y);
  area_.w = std::clamp(static_cast<int>(std::lround(canvasSize_.x * fit)), 1, targetWidth_);
  area_.h = std::clamp(static_cast<int>(std::lround(canvasSize_.y * fit)), 1, targetHeight_);
  area_.x = (targetWidth_ - area_.w) / 2;
  area_.y = (targetHeight_ - area_.h) / 2;
  // Taken from the rounded area, not from fit: a 400 x 700 target gives an area of 394 x 700 at x
  // 3, so the scales are about 0.5253 and 0.5247.
  scale_ = {area_.w / canvasSize_.x, area_.h / canvasSize_.y};
}

Vec2 Viewport::CanvasToPixel(Vec2 canvas) const {
  return {area_.x + canvas.x * scale_.x, area_.y + (canvasSize_.y - canvas.y) * scale_.y};
}

Vec2 Viewport::PixelToCanvas(Vec2 pixel) const {
  return {(pixel.x - area_.x) / scale_.x, canvasSize_.y - (pixel.y - area_.y) / scale_.y};
}

PixelRect Viewport::CanvasRectToPixels(const Rect& r) const {
  const Vec2 topLeft = CanvasToPixel({r.Left(), r.Top()});
  const Vec2 bottomRight = CanvasToPixel({r.Right(), r.Bottom()});
  // Edges are rounded, not sizes, so two rectangles sharing a canvas edge meet without a gap or
  // overlap.
  const int x0 = static_cast<int>(std::lround(topLeft.x));
  const int y0 = static_cast<int>(std::lround(topLeft.y));
  const int x1 = static_cast<int>(std::lround(bottomRight.x));
  const int y1 = static_cast<int>(std::lround(bottomRight.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

Viewport Viewport::Part(const PixelRect& part) const {
  Viewport v = *this;
  v.targetWidth_ = std::max(part.w, 1);
  v.targetHeight_ = std::max(part.h, 1);
  // The area may now start at negative pixels or outgrow the target; the scale stays.
  v.area_.x -= part.x;
  v.area_.y -= part.y;
  return v;
}

bool Viewport::IsInsideCanvas(Vec2 p) const {
  return p.x >= area_.x && p.x < area_.x + area_.w && p.y >= area_.y && p.y < area_.y + area_.h;
}

}  // namespace eng
