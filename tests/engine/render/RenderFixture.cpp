/*
 * Builds the world the render tests draw in. Once per suite it writes a few small sprites, a
 * border table and an SVG to a temporary folder and points Paths at it; each test then gets its
 * own renderer and a canvas node stretched over the scene root. Box places a node by canvas
 * rectangle, and Panel and Label add an image or text to it. Probes read the last captured
 * picture, so a test has to call Shoot after changing the scene and before reading pixels.
 */
#include "RenderFixture.h"

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Paths.h"

namespace eng::testing {

std::filesystem::path RenderTest::assets_;

namespace {

// The colour goes to SDL_FillRect as a raw pixel value, which is right only for ARGB8888 surfaces
// like the two made below.
void FillRect(SDL_Surface* s, int x, int y, int w, int h, Uint32 argb) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, argb);
}

// 30 x 30 with 10-pixel borders: red corners, green edges, blue centre.
void WriteNineSlice(const std::filesystem::path& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  // Paint order matters: green covers the whole square, then blue and red overwrite it, leaving
  // green just on the edges.
  FillRect(s, 0, 0, 30, 30, 0xFF00FF00);
  FillRect(s, 10, 10, 10, 10, 0xFF0000FF);
  for (int cx : {0, 20})
    for (int cy : {0, 20}) FillRect(s, cx, cy, 10, 10, 0xFFFF0000);
  IMG_SavePNG(s, path.string().c_str());
  SDL_FreeSurface(s);
}

void WriteSolid(const std::filesystem::path& path, int w, int h, Uint32 argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  FillRect(s, 0, 0, w, h, argb);
  IMG_SavePNG(s, path.string().c_str());
  SDL_FreeSurface(s);
}

}  // namespace

void RenderTest::SetUpTestSuite() {
  // The process id keeps test processes running at the same time out of each other's folder.
  assets_ = std::filesystem::temp_directory_path() / ("tomokaze-render-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets_ / "Sprites" / "ui");
  WriteNineSlice(assets_ / "Sprites" / "ui" / "frame.png");
  WriteSolid(assets_ / "Sprites" / "white.png", 8, 8, 0xFFFFFFFF);
  WriteSolid(assets_ / "Sprites" / "wide.png", 40, 20, 0xFFFFFFFF);
  std::ofstream(assets_ / "Sprites" / "sprites.json") << R"({"ui/frame": {"border": [10, 10, 10, 10]}})";
  // A 20 x 10 SVG: left half yellow, right half magenta.
  std::ofstream(assets_ / "Sprites" / "flag.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
      << R"(<rect x="0" y="0" width="10" height="10" fill="#ffff00"/>)"
      << R"(<rect x="10" y="0" width="10" height="10" fill="#ff00ff"/></svg>)";
  Paths::SetAssetsDir(assets_);
}

void RenderTest::TearDownTestSuite() {
  Paths::SetAssetsDir({});
  // With an error code remove_all reports failure without throwing, so a leftover folder can't
  // fail the suite.
  std::error_code ec;
  std::filesystem::remove_all(assets_, ec);
}

void RenderTest::SetUp() {
  shooter_ = std::make_unique<ScreenshotRenderer>();
  // A fatal failure here makes GoogleTest skip the test body, so no test runs with canvas_ still
  // null.
  ASSERT_TRUE(shooter_->IsReady());
  canvas_ = Scene::Current().Root().CreateChild("GameCanvas");
  canvas_->Rect().StretchToParent();
}

void RenderTest::TearDown() {
  Scene::Current().DestroyAll();
  shooter_.reset();
}

Node* RenderTest::Box(Node& parent, const std::string& name, Rect r) {
  Node* n = parent.CreateChild(name);
  auto& rt = n->Rect();
  // With anchors and pivot at the bottom-left, anchoredPosition is the offset between the two
  // bottom-left corners and sizeDelta is the plain size. A box at (150, 150) in a parent at (100,
  // 100) gets (50, 50).
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0, 0};
  const Rect parentRect = parent.Rect().WorldRect();
  rt.anchoredPosition = {r.x - parentRect.x, r.y - parentRect.y};
  rt.sizeDelta = {r.width, r.height};
  return n;
}

Image* RenderTest::Panel(Node& parent, const std::string& name, Rect r, Color color,
                         const std::string& sprite) {
  auto* image = Box(parent, name, r)->AddComponent<Image>();
  image->color = color;
  image->sprite = sprite;
  return image;
}

Text* RenderTest::Label(Node& parent, const std::string& name, Rect r, const std::string& s, float size) {
  auto* text = Box(parent, name, r)->AddComponent<Text>();
  text->text = s;
  text->fontSize = size;
  return text;
}

Color RenderTest::At(float canvasX, float canvasY) const {
  // Canvas y runs up and pixel rows run down: canvas y 50 is row 1284. This holds for the default
  // 750 x 1334 target; with another size, read PixelAt directly.
  return shooter_->PixelAt(static_cast<int>(canvasX), static_cast<int>(1334 - canvasY));
}

PixelBox RenderTest::InkBox(Color bg, int x0, int y0, int x1, int y1) const {
  // Starts inside out, so the first matching pixel sets all four sides. If none matches, right
  // stays below left and the default empty box is returned.
  PixelBox box{x1, y1, x0 - 1, y0 - 1};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Color c = shooter_->PixelAt(x, y);
      // The three channel differences are summed, so being 20 off in each already counts as ink.
      // Alpha is not looked at.
      if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) < 60) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  if (box.right < box.left) return {};
  return box;
}

::testing::AssertionResult Near(Color a, Color e, int tolerance) {
  // Alpha is compared too, so expected colours need the opaque 255.
  if (std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
      std::abs(a.b - e.b) <= tolerance && std::abs(a.a - e.a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a) << ") want ("
         << int(e.r) << "," << int(e.g) << "," << int(e.b) << "," << int(e.a) << ")";
}

}  // namespace eng::testing
