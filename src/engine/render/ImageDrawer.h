#pragma once
// Draws an Image component: a flat rectangle or a sprite, simple (optionally
// keeping the sprite's aspect), nine-sliced, or filled as a gauge (horizontal,
// vertical, radial 360 clockwise).
#include <vector>

#include "engine/render/QuadDrawer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Image.h"

namespace eng {

class ImageDrawer {
 public:
  explicit ImageDrawer(TextureCache& textures) : textures_(textures) {}

  // `color` is the image's colour with button tint and opacity already multiplied in.
  void Draw(QuadDrawer& out, const Image& image, const Rect& local, const Affine2& world, Color color);
  // Whether the image is one plain picture or colour over all of `area`...
  bool FillsArea(const QuadDrawer& out, const Image& image, const Rect& local, const Affine2& world,
                 Color color, const PixelRect& area) const;
  // ...and whether it paints opaquely, so nothing drawn before it can show.
  bool IsOpaque(const Image& image, Color color);

 private:
  void DrawSliced(QuadDrawer& out, const Sprite* sprite, const Insets& border, const Rect& local,
                  const Affine2& world, Color color);
  void DrawFilled(QuadDrawer& out, const Image& image, const Sprite* sprite, const Rect& local,
                  const Affine2& world, Color color);
  void DrawRadial(QuadDrawer& out, const Image& image, const Sprite* sprite, const Rect& local,
                  const Affine2& world, Color color);

  TextureCache& textures_;
  std::vector<Vec2> points_;  // reused for radial fans
  std::vector<Vec2> uvs_;
};

}  // namespace eng
