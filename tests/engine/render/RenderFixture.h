#pragma once
// A scene drawn by the software renderer at 750 x 1334, with test sprites in a
// temporary assets folder. Boxes are placed by their canvas rectangle (y up);
// probes read pixels at canvas points.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/ScreenshotRenderer.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"

namespace eng::testing {

// Pixel bounds (inclusive) of the pixels a predicate picks; empty when none.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  Node& Canvas() { return *canvas_; }
  // A node whose rect is the canvas rectangle {x, y, w, h} (bottom-left corner, y up).
  Node* Box(Node& parent, const std::string& name, Rect r);
  Image* Panel(Node& parent, const std::string& name, Rect r, Color color, const std::string& sprite = "");
  Text* Label(Node& parent, const std::string& name, Rect r, const std::string& text, float size = 40);

  const SDL_Surface* Shoot() { return shooter_->Capture(Scene::Current()); }
  // The pixel under a canvas point (of the last Shoot).
  Color At(float canvasX, float canvasY) const;
  // Pixels that differ from `background` by more than a little, within a pixel rectangle.
  PixelBox InkBox(Color background, int x0 = 0, int y0 = 0, int x1 = 750, int y1 = 1334) const;

  static std::filesystem::path assets_;
  std::unique_ptr<ScreenshotRenderer> shooter_;
  Node* canvas_ = nullptr;
};

// Colours equal within a small tolerance per channel (blending rounds).
::testing::AssertionResult Near(Color actual, Color expected, int tolerance = 3);

}  // namespace eng::testing
