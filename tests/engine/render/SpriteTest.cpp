// Which parts of a sprite are one flat colour: the GL renderer fills those instead
// of sampling the texture, so a wrong answer would draw the wrong pixels.
#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"

namespace eng {
namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kClearRed = 0x00FF0000;

// A 4 x 3 sprite: a red field with one blue texel at (3, 2) and a clear red one at (0, 2).
Sprite Sample() {
  Sprite s;
  s.textureWidth = 4;
  s.textureHeight = 3;
  s.texels = {kRed,      kRed, kRed, kRed,  //
              kRed,      kRed, kRed, kRed,  //
              kClearRed, kRed, kRed, kBlue};
  return s;
}

TEST(Sprite, UniformColourOfATexelRectangle) {
  struct Case {
    Rect rect;
    std::optional<Color> colour;
  };
  const Case cases[] = {
      {{0, 0, 4, 2}, Color{255, 0, 0, 255}},  // the two red rows
      {{1, 0, 2, 3}, Color{255, 0, 0, 255}},  // the middle columns, all red
      {{0, 0, 4, 3}, std::nullopt},           // the blue texel is inside
      {{0, 1, 1, 2}, std::nullopt},           // same colour, other alpha: not uniform
      {{3, 2, 1, 1}, Color{0, 0, 255, 255}},  // the blue texel alone
      {{2, 1, 3, 1}, std::nullopt},           // reaches past the right edge
      {{1, 1, 0, 1}, std::nullopt},           // empty
  };
  const Sprite s = Sample();
  for (const auto& c : cases) {
    EXPECT_EQ(s.UniformColor(c.rect), c.colour)
        << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
  }
}

TEST(Sprite, WithoutKeptTexelsNothingIsUniform) {
  Sprite s = Sample();
  s.texels.clear();  // a large texture keeps no copy
  EXPECT_EQ(s.UniformColor({0, 0, 1, 1}), std::nullopt);
}

}  // namespace
}  // namespace eng
