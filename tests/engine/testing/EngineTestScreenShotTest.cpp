// The engine test screen, drawn headless by the software renderer and probed at
// pixels whose colours the layout template decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/ScreenshotRenderer.h"
#include "engine/testing/EngineScreenFixture.h"

namespace {

using eng::Color;

bool Near(Color a, Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string Hex(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

// Source-over of a translucent colour on an opaque one.
Color Over(Color below, Color top) {
  auto mix = [&](int b, int t) { return static_cast<uint8_t>((t * top.a + b * (255 - top.a) + 127) / 255); };
  return {mix(below.r, top.r), mix(below.g, top.g), mix(below.b, top.b), 255};
}

// A node's rectangle in screenshot pixels (the canvas is 750 x 1334, y down).
struct PixelBox {
  int left, top, right, bottom;
};

class EngineTestScreenShot : public EngineScreenFixture {
 protected:
  void SetUp() override {
    EngineScreenFixture::SetUp();
    shots = &app.Screenshots();
    ASSERT_TRUE(shots->IsReady());
    ASSERT_NE(shots->Capture(app.GetScene()), nullptr);
  }

  PixelBox Box(const std::string& below) {
    const eng::Rect r = NodeAt(below).Rect().WorldRect();
    return {static_cast<int>(r.Left()), static_cast<int>(eng::Scene::kHeight - r.Top()),
            static_cast<int>(r.Right()), static_cast<int>(eng::Scene::kHeight - r.Bottom())};
  }

  // Pixels of box, columns [x0, x1), that are near `colour`; their rows span in *top/*bottom.
  int CountNear(const PixelBox& box, int x0, int x1, Color colour, int tolerance, int* top = nullptr,
                int* bottom = nullptr) const {
    int count = 0, first = box.bottom, last = box.top;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = x0; x < x1; ++x)
        if (Near(shots->PixelAt(x, y), colour, tolerance)) {
          ++count;
          first = std::min(first, y);
          last = std::max(last, y);
        }
    if (top) *top = first;
    if (bottom) *bottom = last;
    return count;
  }

  eng::ScreenshotRenderer* shots = nullptr;
};

TEST_F(EngineTestScreenShot, PanelsShowTheirTemplateColours) {
  struct Probe {
    const char* node;
    Color colour;
  };
  const Probe probes[] = {
      {"header", {0x2E, 0x4A, 0x7D, 255}},
      {"footer", {0x2E, 0x4A, 0x7D, 255}},
      {"tiles/tile1", {0x6B, 0x8E, 0x5A, 255}},
      {"tiles/tile7", {0x8C, 0x3F, 0x4F, 255}},
      {"controls/openButton", {0x3D, 0x7A, 0x5C, 255}},
  };
  for (const Probe& p : probes) {
    // Left of centre, clear of icons, captions and the frame's border.
    const PixelBox b = Box(p.node);
    const Color got = shots->PixelAt(b.left + 30, (b.top + b.bottom) / 2);
    EXPECT_TRUE(Near(got, p.colour, 2)) << p.node << ": " << Hex(got) << " instead of " << Hex(p.colour);
  }
}

TEST_F(EngineTestScreenShot, BothTranslucentLayersCoverTheBackground) {
  const Color background{0xEF, 0xE6, 0xD2, 255};
  const Color expected = Over(Over(background, {0xFF, 0xFF, 0xFF, 0x38}), {0x8F, 0xA3, 0xBF, 0x2E});
  const Color got = shots->PixelAt(8, 700);  // the margin beside the tiles
  EXPECT_TRUE(Near(got, expected, 3)) << Hex(got) << " instead of " << Hex(expected);
}

TEST_F(EngineTestScreenShot, RichTextTagsColourAndSizeTheirRuns) {
  // "<color=#C00000>赤い字</color>と<color=#1E50A0>青い字</color>、<size=52>大きな字</size>" at size 36.
  const PixelBox box = Box("statusPanel/richText");
  const int middle = (box.left + box.right) / 2;
  int redTop = 0, redBottom = 0, bigTop = 0, bigBottom = 0;
  EXPECT_GT(CountNear(box, box.left, middle, {0xC0, 0x00, 0x00, 255}, 40, &redTop, &redBottom), 150)
      << "red run";
  EXPECT_GT(CountNear(box, box.left, box.right, {0x1E, 0x50, 0xA0, 255}, 40), 150) << "blue run";
  EXPECT_EQ(CountNear(box, middle + 60, box.right, {0xC0, 0x00, 0x00, 255}, 40), 0)
      << "red stops at </color>";
  EXPECT_GT(CountNear(box, middle + 60, box.right, {0x20, 0x20, 0x20, 255}, 30, &bigTop, &bigBottom), 300)
      << "the big run in the text's own colour";
  const int redHeight = redBottom - redTop, bigHeight = bigBottom - bigTop;
  EXPECT_GT(bigHeight, redHeight * 13 / 10) << "size 52 against 36: " << bigHeight << " vs " << redHeight;
}

TEST_F(EngineTestScreenShot, JapaneseTextIsDrawnInsideItsRectOnly) {
  // The wrapped paragraph fills three lines of its box, starting at the top left.
  const PixelBox box = Box("statusPanel/wrapText");
  const Color ink{0x20, 0x20, 0x20, 255};
  const int lineHeight = (box.bottom - box.top) / 3;
  for (int line = 0; line < 3; ++line) {
    const PixelBox band{box.left, box.top + line * lineHeight, box.right, box.top + (line + 1) * lineHeight};
    EXPECT_GT(CountNear(band, band.left, band.left + 200, ink, 40), 200) << "line " << line + 1;
  }
  // Between the paragraph and the day count below it, the panel is plain white.
  const PixelBox days = Box("statusPanel/daysText");
  const PixelBox gap{box.left, box.bottom + 2, box.right, days.top - 2};
  ASSERT_LT(gap.top, gap.bottom);
  EXPECT_EQ(CountNear(gap, gap.left, gap.right, ink, 80), 0);
}

}  // namespace
