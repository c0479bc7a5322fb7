#include "engine/render/ImageDrawer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

TextureRegion Whole(const Sprite& s) {
  return {s.texture,
          s.textureWidth,
          s.textureHeight,
          {0, 0, static_cast<float>(s.textureWidth), static_cast<float>(s.textureHeight)}};
}

// Texels of a part of the sprite given in sprite pixels (y down).
TextureRegion Part(const Sprite& s, float x, float y, float w, float h) {
  const float sx = s.TexelsPerPixelX(), sy = s.TexelsPerPixelY();
  return {s.texture, s.textureWidth, s.textureHeight, {x * sx, y * sy, w * sx, h * sy}};
}

// The biggest rectangle of the sprite's aspect inside `local`, placed by the pivot.
Rect FitAspect(const Rect& local, const Sprite& sprite) {
  if (sprite.width <= 0 || sprite.height <= 0 || local.width <= 0 || local.height <= 0) return local;
  const float aspect = sprite.width / sprite.height;
  const float pivotX = -local.x / local.width, pivotY = -local.y / local.height;
  Rect r = local;
  if (local.width / local.height > aspect) {
    r.width = local.height * aspect;
    r.x = local.x + (local.width - r.width) * pivotX;
  } else {
    r.height = local.width / aspect;
    r.y = local.y + (local.height - r.height) * pivotY;
  }
  return r;
}

// Texels the sprite needs to be sharp when a local size is drawn through `world`.
void NeededTexels(const QuadDrawer& out, const Affine2& world, Vec2 localSize, int& w, int& h) {
  const float scale = out.View().Scale();
  w = static_cast<int>(std::ceil(std::abs(localSize.x) * std::hypot(world.a, world.b) * scale));
  h = static_cast<int>(std::ceil(std::abs(localSize.y) * std::hypot(world.c, world.d) * scale));
}

// Where a ray from the centre at `degrees` leaves the unit square [-1, 1]^2.
Vec2 SquareEdge(float degrees) {
  const float rad = degrees * 3.14159265358979323846f / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  const float m = std::max(std::abs(c), std::abs(s));
  return {c / m, s / m};
}

}  // namespace

void ImageDrawer::Draw(QuadDrawer& out, const Image& image, const Rect& local, const Affine2& world,
                       Color color) {
  if (color.a == 0 || local.width == 0 || local.height == 0) return;
  const Sprite* sprite = nullptr;
  if (!image.sprite.empty()) {
    int w = 0, h = 0;
    const bool sliced = image.type == Image::Type::Sliced;
    // A nine-slice draws its borders at sprite size; its texture need not grow with the rect.
    NeededTexels(out, world, sliced ? Vec2{0, 0} : Vec2{local.width, local.height}, w, h);
    sprite = textures_.Get(image.sprite, w, h);
    if (!sprite) return;  // a missing sprite draws nothing (logged once by the cache)
  }
  const bool fitted = image.preserveAspect && sprite && image.type != Image::Type::Sliced;
  const Rect rect = fitted ? FitAspect(local, *sprite) : local;
  switch (image.type) {
    case Image::Type::Sliced: {
      const Insets border = image.sliceBorder == Insets{} && sprite ? sprite->border : image.sliceBorder;
      if (sprite && border != Insets{}) {
        DrawSliced(out, sprite, border, rect, world, color);
        return;
      }
      break;
    }
    case Image::Type::Filled:
      if (image.fillMethod == Image::FillMethod::Radial360) {
        DrawRadial(out, image, sprite, rect, world, color);
      } else {
        DrawFilled(out, image, sprite, rect, world, color);
      }
      return;
    case Image::Type::Simple:
      break;
  }
  if (sprite) {
    out.Draw(Whole(*sprite), world, rect, color, false, sprite->opaque);
  } else {
    out.Fill(world, rect, color);
  }
}

bool ImageDrawer::FillsArea(const QuadDrawer& out, const Image& image, const Rect& local,
                            const Affine2& world, Color color, const PixelRect& area) const {
  if (color.a == 0 || world.b != 0 || world.c != 0 || image.type == Image::Type::Filled) return false;
  if (!image.sprite.empty() && (image.type != Image::Type::Simple || image.preserveAspect)) return false;
  const PixelRect r = out.Bounds(world, local);
  return r.x <= area.x && r.y <= area.y && r.x + r.w >= area.x + area.w && r.y + r.h >= area.y + area.h;
}

bool ImageDrawer::IsOpaque(const Image& image, Color color) {
  if (color.a != 255) return false;
  if (image.sprite.empty()) return true;
  const Sprite* sprite = textures_.Get(image.sprite);
  return sprite && sprite->opaque;
}

void ImageDrawer::DrawSliced(QuadDrawer& out, const Sprite* sprite, const Insets& border, const Rect& local,
                             const Affine2& world, Color color) {
  // Borders keep their size; when the rect is too small for them they shrink together.
  const float fitX =
      border.left + border.right > local.width ? local.width / (border.left + border.right) : 1;
  const float fitY =
      border.top + border.bottom > local.height ? local.height / (border.top + border.bottom) : 1;
  const float l = border.left * fitX, r = border.right * fitX, t = border.top * fitY,
              b = border.bottom * fitY;
  // Columns left to right and rows bottom to top, in local units...
  const float xs[] = {local.Left(), local.Left() + l, local.Right() - r, local.Right()};
  const float ys[] = {local.Bottom(), local.Bottom() + b, local.Top() - t, local.Top()};
  // ...and the matching cuts of the sprite (rows top to bottom, as textures go).
  const float W = sprite->width, H = sprite->height;
  const float us[] = {0, border.left, W - border.right, W};
  const float vs[] = {H, H - border.bottom, border.top, 0};
  QuadDrawer::Piece pieces[9];
  int count = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect dst{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      const float srcW = us[col + 1] - us[col], srcH = vs[row] - vs[row + 1];
      if (dst.width <= 0 || dst.height <= 0 || srcW <= 0 || srcH <= 0) continue;
      const Rect texels = Part(*sprite, us[col], vs[row + 1], srcW, srcH).texels;
      // The stretched centre is where a flat fill saves the most.
      const bool centre = row == 1 && col == 1;
      pieces[count++] = {texels, dst, centre ? sprite->UniformColor(texels) : std::nullopt};
    }
  }
  out.DrawPieces(Whole(*sprite), world, pieces, count, color, sprite->opaque);
}

void ImageDrawer::DrawFilled(QuadDrawer& out, const Image& image, const Sprite* sprite, const Rect& local,
                             const Affine2& world, Color color) {
  const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (f <= 0) return;
  const bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
  const bool fromStart = image.fillOrigin == 0;  // left, or bottom
  Rect dst = local;
  float u = 0, v = 0, w = sprite ? sprite->width : 0, h = sprite ? sprite->height : 0;
  if (horizontal) {
    dst.width = local.width * f;
    if (!fromStart) dst.x = local.Right() - dst.width;
    if (!fromStart) u = w * (1 - f);
    w *= f;
  } else {
    dst.height = local.height * f;
    if (!fromStart) dst.y = local.Top() - dst.height;
    if (fromStart) v = h * (1 - f);  // texture rows run top to bottom
    h *= f;
  }
  if (sprite) {
    out.Draw(Part(*sprite, u, v, w, h), world, dst, color, false, sprite->opaque);
  } else {
    out.Fill(world, dst, color);
  }
}

void ImageDrawer::DrawRadial(QuadDrawer& out, const Image& image, const Sprite* sprite, const Rect& local,
                             const Affine2& world, Color color) {
  const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (f <= 0) return;
  if (f >= 1) {
    if (sprite) {
      out.Draw(Whole(*sprite), world, local, color);
    } else {
      out.Fill(world, local, color);
    }
    return;
  }
  // Origin 0 top, 1 right, 2 bottom, 3 left; the fill sweeps clockwise from there.
  const float start = 90.0f - 90.0f * static_cast<float>(std::clamp(image.fillOrigin, 0, 3));
  const float end = start - 360.0f * f;
  const Vec2 centre = local.Center();
  const float hw = local.width / 2, hh = local.height / 2;
  points_.clear();
  uvs_.clear();
  auto add = [&](Vec2 unit) {  // unit: a point of [-1, 1]^2
    points_.push_back({centre.x + unit.x * hw, centre.y + unit.y * hh});
    uvs_.push_back({(unit.x + 1) / 2, (1 - unit.y) / 2});  // texture fractions, rows top down
  };
  add({0, 0});
  add(SquareEdge(start));
  // The corners the sweep passes (at 45 + 90k degrees) keep the edge straight between them.
  for (float corner = std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f; corner > end; corner -= 90.0f)
    if (corner < start) add(SquareEdge(corner));
  add(SquareEdge(end));
  out.Fan(sprite ? sprite->texture : nullptr, world, points_, uvs_, color);
}

}  // namespace eng
