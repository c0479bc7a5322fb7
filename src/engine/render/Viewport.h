#pragma once
// Maps the portrait canvas (750 x 1334 units, y up) into a target of any pixel
// size (y down), letterboxed: the canvas keeps its aspect, centred, with bars on
// the two long sides. The app converts mouse positions back through it.
#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

// Whole-pixel rectangle, top-left origin, y down.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The part two rectangles share (empty when they do not meet).
inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The smallest rectangle holding both; an empty one adds nothing.
inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

class Viewport {
 public:
  Viewport() : Viewport(750, 1334) {}
  Viewport(int pixelWidth, int pixelHeight, Vec2 canvasSize = {750, 1334});

  int TargetWidth() const { return targetWidth_; }
  int TargetHeight() const { return targetHeight_; }
  // Pixels per canvas unit.
  float Scale() const { return scale_.x; }
  // Where the canvas lands in the target, in whole pixels.
  PixelRect CanvasArea() const { return area_; }

  Vec2 CanvasToPixel(Vec2 canvas) const;
  Vec2 PixelToCanvas(Vec2 pixel) const;
  // Pixel bounds of a canvas rectangle (corners mapped, y flipped).
  PixelRect CanvasRectToPixels(const Rect& canvasRect) const;
  bool IsInsideCanvas(Vec2 pixel) const;
  // The same mapping into a part of the target, whose top-left pixel becomes (0, 0) of
  // a target of its size (a layer's texture): whole pixels, so it draws the same pixels.
  Viewport Part(const PixelRect& part) const;

 private:
  int targetWidth_;
  int targetHeight_;
  Vec2 canvasSize_;
  PixelRect area_;
  Vec2 scale_;  // per axis, so the canvas edges land exactly on the area's whole pixels
};

}  // namespace eng
