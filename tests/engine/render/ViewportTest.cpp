#include <gtest/gtest.h>

#include "engine/render/Viewport.h"

namespace eng {
namespace {

struct LetterboxCase {
  int width, height;
  PixelRect area;
};

TEST(Viewport, LetterboxesTheCanvasIntoAnyTarget) {
  const LetterboxCase cases[] = {
      {750, 1334, {0, 0, 750, 1334}},     // native
      {375, 667, {0, 0, 375, 667}},       // half size
      {1500, 1334, {375, 0, 750, 1334}},  // wide: bars left and right
      {750, 2000, {0, 333, 750, 1334}},   // tall: bars top and bottom
      {1080, 1920, {0, 0, 1079, 1920}},   // a phone: nearly the same aspect
      {1920, 1080, {656, 0, 607, 1080}},  // landscape window
  };
  for (const auto& c : cases) {
    const Viewport v(c.width, c.height);
    EXPECT_EQ(v.CanvasArea(), c.area) << c.width << "x" << c.height;
    // The canvas corners land on the area's corners (y flipped).
    const Vec2 bottomLeft = v.CanvasToPixel({0, 0});
    const Vec2 topRight = v.CanvasToPixel({750, 1334});
    EXPECT_FLOAT_EQ(bottomLeft.x, c.area.x);
    EXPECT_FLOAT_EQ(bottomLeft.y, c.area.y + c.area.h);
    EXPECT_FLOAT_EQ(topRight.x, c.area.x + c.area.w);
    EXPECT_FLOAT_EQ(topRight.y, c.area.y);
  }
}

TEST(Viewport, MousePositionsMapBackToCanvasUnits) {
  const Viewport v(1500, 1334);
  const Vec2 points[] = {{0, 0}, {375, 667}, {749.5f, 1.25f}, {100, 1300}};
  for (Vec2 p : points) {
    const Vec2 back = v.PixelToCanvas(v.CanvasToPixel(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  // A click at the window's centre is the canvas centre; the bars are outside the canvas.
  const Vec2 centre = v.PixelToCanvas({750, 667});
  EXPECT_NEAR(centre.x, 375, 1e-3);
  EXPECT_NEAR(centre.y, 667, 1e-3);
  EXPECT_FALSE(v.IsInsideCanvas({100, 600}));
  EXPECT_TRUE(v.IsInsideCanvas({400, 600}));
  EXPECT_FALSE(v.IsInsideCanvas({1125, 600}));
}

TEST(Viewport, CanvasRectsBecomeWholePixelRects) {
  const Viewport v(375, 667);  // half scale
  EXPECT_EQ(v.CanvasRectToPixels({0, 0, 750, 1334}), (PixelRect{0, 0, 375, 667}));
  EXPECT_EQ(v.CanvasRectToPixels({100, 1234, 200, 100}), (PixelRect{50, 0, 100, 50}));
}

}  // namespace
}  // namespace eng
