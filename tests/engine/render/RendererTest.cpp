#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Button.h"
#include "engine/scene/Mask.h"
#include "engine/scene/OpacityGroup.h"

namespace eng::testing {
namespace {

const Color kPaper{240, 230, 200, 255};
const Color kRed{255, 0, 0, 255};
const Color kGreen{0, 255, 0, 255};
const Color kBlue{0, 0, 255, 255};
const Color kBlack = Color::Black();
const Color kWhite = Color::White();

using Renderer = RenderTest;

TEST_F(Renderer, PanelsDrawInTreeOrderOverAClearedCanvas) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  Image* top = Panel(Canvas(), "front", {100, 100, 200, 200}, kBlue);
  // Added to the same parent as "front", so only sibling order decides the overlap, which spans
  // 250 to 300 on both axes.
  Panel(*top->GetNode().Parent(), "later", {250, 250, 100, 100}, kRed);  // a later sibling covers
  Shoot();
  EXPECT_TRUE(Near(At(50, 50), kPaper));
  EXPECT_TRUE(Near(At(150, 150), kBlue));
  EXPECT_TRUE(Near(At(275, 275), kRed));
  EXPECT_TRUE(Near(At(320, 320), kRed));
}

TEST_F(Renderer, PersistentRootDrawsOverTheScene) {
  Panel(Canvas(), "scene", {0, 0, 750, 1334}, kPaper);
  // The overlay hangs under a separate root, so its place above the backdrop comes from the order
  // of the roots, not of siblings.
  Node* managers = Scene::Current().PersistentRoot().CreateChild("Managers");
  managers->Rect().StretchToParent();
  Panel(*managers, "overlay", {0, 0, 100, 100}, kGreen);
  Shoot();
  EXPECT_TRUE(Near(At(50, 50), kGreen));
  EXPECT_TRUE(Near(At(200, 200), kPaper));
}

TEST_F(Renderer, InactiveNodesAndTheirChildrenAreNotDrawn) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  Image* hidden = Panel(Canvas(), "hidden", {100, 100, 300, 300}, kRed);
  // The child itself stays active; it has to vanish because its parent is off.
  Panel(hidden->GetNode(), "child", {150, 150, 50, 50}, kBlue);
  hidden->GetNode().SetActive(false);
  Shoot();
  EXPECT_TRUE(Near(At(120, 120), kPaper));
  EXPECT_TRUE(Near(At(175, 175), kPaper));
}

TEST_F(Renderer, OpacityIsColourAlphaTimesEveryGroup) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kBlack);
  // White at alpha 128 over black gives about 128.
  Panel(Canvas(), "halfByColour", {0, 0, 100, 100}, {255, 255, 255, 128});
  // Children keep canvas coordinates, since Box subtracts the parent's corner. The group only
  // passes on its alpha.
  Node* group = Box(Canvas(), "group", {100, 0, 300, 300});
  group->AddComponent<OpacityGroup>()->alpha = 0.5f;
  Panel(*group, "halfByGroup", {100, 0, 100, 100}, kWhite);
  Node* inner = Box(*group, "inner", {200, 0, 100, 100});
  // Group alphas multiply down the tree: 0.5 x 0.5 leaves a quarter of white over black, about 64.
  inner->AddComponent<OpacityGroup>()->alpha = 0.5f;
  Panel(*inner, "quarter", {200, 0, 100, 100}, kWhite);
  Node* own = Box(*group, "own", {300, 0, 100, 100});
  auto* ignoring = own->AddComponent<OpacityGroup>();
  // Without this flag the panel would take the outer group's 0.5 and come out at 128 instead of
  // full white.
  ignoring->ignoreParentGroups = true;
  Panel(*own, "ignoresParents", {300, 0, 100, 100}, kWhite);
  Shoot();
  EXPECT_TRUE(Near(At(50, 50), {128, 128, 128, 255}));
  EXPECT_TRUE(Near(At(150, 50), {128, 128, 128, 255}));
  EXPECT_TRUE(Near(At(250, 50), {64, 64, 64, 255}));
  EXPECT_TRUE(Near(At(350, 50), kWhite));
}

TEST_F(Renderer, SpritesAreTintedByColourAndButtons) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kBlack);
  // The sprite is plain white, so multiplying it by a tint gives exactly the tint and the probe
  // can compare with it directly.
  Panel(Canvas(), "tinted", {0, 0, 100, 100}, {255, 128, 0, 255}, "white");
  Image* disabled = Panel(Canvas(), "disabledButton", {100, 0, 100, 100}, kWhite, "white");
  auto* button = disabled->GetNode().AddComponent<Button>();
  // A button that can't be used tints the image on its own node, so the white panel takes on
  // disabledTint.
  button->interactable = false;
  button->disabledTint = {100, 200, 50, 255};
  Shoot();
  EXPECT_TRUE(Near(At(50, 50), {255, 128, 0, 255}));
  EXPECT_TRUE(Near(At(150, 50), {100, 200, 50, 255}));
}

TEST_F(Renderer, NineSliceKeepsCornersAtSpriteSize) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kBlack);
  // The 30-pixel sprite has 10-pixel borders, so in this 300 x 200 rect the middle 10 texels
  // stretch to 280 across and 180 up.
  Image* frame = Panel(Canvas(), "frame", {100, 100, 300, 200}, kWhite, "ui/frame");
  frame->type = Image::Type::Sliced;  // borders from sprites.json
  Image* given = Panel(Canvas(), "given", {450, 100, 200, 200}, kWhite, "ui/frame");
  given->type = Image::Type::Sliced;
  given->sliceBorder = {5, 5, 5, 5};  // the image's own borders win
  Shoot();
  // Corners are 10 x 10 at each corner of the rect, however big the rect.
  for (Vec2 p : {Vec2{105, 105}, Vec2{395, 105}, Vec2{105, 295}, Vec2{395, 295}})
    EXPECT_TRUE(Near(At(p.x, p.y), kRed)) << p.x << "," << p.y;
  EXPECT_TRUE(Near(At(115, 105), kGreen));  // bottom edge, just past the corner
  EXPECT_TRUE(Near(At(250, 105), kGreen));  // bottom edge stretched
  EXPECT_TRUE(Near(At(105, 200), kGreen));  // left edge stretched
  EXPECT_TRUE(Near(At(250, 200), kBlue));   // centre stretched
  // Only 12 units in from each side, yet already past both borders, so it shows the centre and not
  // an edge.
  EXPECT_TRUE(Near(At(112, 112), kBlue));
  // With 5-pixel borders only 5 sprite pixels stay unstretched, so the corner is 5 wide
  // and the stretched edge starts with the rest of the red corner, then turns green.
  EXPECT_TRUE(Near(At(452, 102), kRed));
  // The middle 20 texels cover 190 units, 9.5 each. The 5 red texels left over reach to about x =
  // 502, and x = 550 falls on texel 15, in the green.
  EXPECT_TRUE(Near(At(550, 102), kGreen));
  EXPECT_TRUE(Near(At(550, 200), kBlue));
}

TEST_F(Renderer, SlicedImageTooSmallForItsBordersShrinksThem) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kBlack);
  Image* frame = Panel(Canvas(), "frame", {100, 100, 10, 40}, kWhite, "ui/frame");
  frame->type = Image::Type::Sliced;
  Shoot();
  // 10 wide cannot hold two 10-unit borders: each becomes 5, the corner stays red.
  EXPECT_TRUE(Near(At(102, 102), kRed));
  // The right half, x 105 to 110, belongs to the right-hand corner, so it is red as well.
  EXPECT_TRUE(Near(At(107, 102), kRed));
  EXPECT_TRUE(Near(At(102, 120), kGreen));
}

TEST_F(Renderer, FilledGaugesShowTheirAmount) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kBlack);
  // Each row holds one probe inside the filled part and one outside it, set close to the boundary
  // for the horizontal bars.
  struct Gauge {
    Image::FillMethod method;
    int origin;
    float amount;
    Rect rect;
    Vec2 filled, empty;  // probes
  };
  // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. At 0.3 of 200
  // units the first bar ends at x = 60, between its probes at 50 and 70; the second starts at x =
  // 440, between 430 and 490. The three-quarter radial leaves only its top-left quadrant empty.
  const Gauge gauges[] = {
      {Image::FillMethod::Horizontal, 0, 0.3f, {0, 1000, 200, 50}, {50, 1025}, {70, 1025}},
      {Image::FillMethod::Horizontal, 1, 0.3f, {300, 1000, 200, 50}, {490, 1025}, {430, 1025}},
      {Image::FillMethod::Vertical, 0, 0.5f, {0, 700, 50, 200}, {25, 750}, {25, 850}},
      {Image::FillMethod::Vertical, 1, 0.5f, {300, 700, 50, 200}, {325, 850}, {325, 750}},
      // Radial from the top, clockwise: a quarter is the top-right quadrant.
      {Image::FillMethod::Radial360, 0, 0.25f, {0, 300, 200, 200}, {150, 450}, {50, 450}},
      {Image::FillMethod::Radial360, 0, 0.75f, {300, 300, 200, 200}, {350, 350}, {350, 450}},
  };
  int i = 0;
  for (const Gauge& g : gauges) {
    // Every other gauge is a sprite, the rest flat colour.
    Image* image = Panel(Canvas(), "gauge" + std::to_string(i), g.rect, kGreen, i % 2 ? "white" : "");
    // Raised only after the name and sprite are chosen, so gauges 1, 3 and 5 use the sprite.
    ++i;
    image->type = Image::Type::Filled;
    image->fillMethod = g.method;
    image->fillOrigin = g.origin;
    image->fillAmount = g.amount;
  }
  // One picture serves all six gauges, which is why their rects must not overlap.
  Shoot();
  for (const Gauge& g : gauges) {
    EXPECT_TRUE(Near(At(g.filled.x, g.filled.y), kGreen)) << g.rect.x << "," << g.rect.y;
    EXPECT_TRUE(Near(At(g.empty.x, g.empty.y), kBlack)) << g.rect.x << "," << g.rect.y;
  }
}

TEST_F(Renderer, PreserveAspectFitsTheSpriteInsideItsRect) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kBlack);
  // The sprite is 40 x 20, so at full width it needs only 100 of the 200 units of height.
  Image* image = Panel(Canvas(), "wide", {100, 100, 200, 200}, kRed, "wide");  // a 2:1 sprite
  image->preserveAspect = true;
  image->GetNode().Rect().pivot = {0.5f, 0.5f};  // the spare room goes evenly above and below
  // Moving the pivot to the middle changes what anchoredPosition refers to, so it becomes the
  // centre, (200, 200), to keep the rect where it was. The band then spans y 150 to 250.
  image->GetNode().Rect().anchoredPosition = {200, 200};
  Image* low = Panel(Canvas(), "low", {400, 100, 200, 200}, kRed, "wide");
  // Box left the pivot at (0, 0), so this band covers y 100 to 200: 140 is red and 260 is bare.
  low->preserveAspect = true;  // pivot at the bottom: the band sits at the bottom
  Shoot();
  EXPECT_TRUE(Near(At(200, 200), kRed));
  EXPECT_TRUE(Near(At(200, 260), kBlack));  // above the 200 x 100 band
  EXPECT_TRUE(Near(At(200, 140), kBlack));
  EXPECT_TRUE(Near(At(105, 200), kRed));
  EXPECT_TRUE(Near(At(500, 140), kRed));
  EXPECT_TRUE(Near(At(500, 260), kBlack));
}

TEST_F(Renderer, RotationAndScaleMoveThePicture) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kBlack);
  Node* bar = Box(Canvas(), "bar", {275, 575, 200, 50});  // centred at (375, 600)
  bar->Rect().pivot = {0.5f, 0.5f};
  // The pivot is now the bar's centre, so the position has to be the centre too. After the quarter
  // turn the bar spans x 350 to 400 and y 500 to 700.
  bar->Rect().anchoredPosition = {375, 600};
  bar->Rect().localRotation = 90;
  bar->AddComponent<Image>()->color = kRed;
  Node* scaled = Box(Canvas(), "scaled", {50, 50, 20, 20});
  scaled->Rect().localScale = {5, 5};  // about its bottom-left pivot: 100 x 100
  scaled->AddComponent<Image>()->sprite = "white";
  Shoot();
  EXPECT_TRUE(Near(At(375, 690), kRed));  // the bar now stands upright
  // Before the turn the bar reached x = 475, so this point would have been red.
  EXPECT_TRUE(Near(At(450, 600), kBlack));
  EXPECT_TRUE(Near(At(140, 140), kWhite));
  EXPECT_TRUE(Near(At(160, 160), kBlack));
}

TEST_F(Renderer, MasksClipDescendantsAndNestedMasksIntersect) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kBlack);
  Image* outer = Panel(Canvas(), "outer", {100, 100, 300, 300}, kBlue);
  outer->GetNode().AddComponent<Mask>();
  // Reaches far outside its parent on three sides, so any green beyond x 100 to 400 or below y 100
  // would show a missing clip. It stops at y = 250, leaving the mask's own blue above.
  Panel(outer->GetNode(), "spill", {0, 0, 750, 250}, kGreen);  // clipped to the outer rect
  Node* inner = Box(outer->GetNode(), "inner", {300, 300, 300, 300});
  // The mask still clips but draws nothing itself, so red in the overlap comes from the child
  // alone.
  inner->AddComponent<Mask>()->showMaskGraphic = false;
  // Covers the whole canvas, so what shows is purely the overlap of the two masks, 300 to 400 on
  // both axes.
  Panel(*inner, "corner", {0, 0, 750, 1334}, kRed);  // only where both masks overlap
  Shoot();
  EXPECT_TRUE(Near(At(50, 200), kBlack));
  EXPECT_TRUE(Near(At(150, 200), kGreen));
  EXPECT_TRUE(Near(At(450, 200), kBlack));
  EXPECT_TRUE(Near(At(150, 350), kBlue));
  EXPECT_TRUE(Near(At(350, 350), kRed));
  // Inside the inner mask but outside the outer one: a nested mask can't widen what its parent
  // allows.
  EXPECT_TRUE(Near(At(450, 450), kBlack));
}

TEST_F(Renderer, SvgSpritesAreRasterisedAtTheSizeDrawn) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kBlack);
  Panel(Canvas(), "flag", {100, 100, 400, 200}, kWhite, "flag");
  Shoot();
  EXPECT_TRUE(Near(At(150, 200), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(At(450, 200), {255, 0, 255, 255}));
  // A 20 x 10 drawing drawn 400 x 200 was rasterised again, big enough.
  const Sprite* sprite = shooter_->Drawer().Textures().Get("flag");
  ASSERT_NE(sprite, nullptr);
  // The texture grows with the drawn size while the sprite's own width stays 20, so code that
  // works in sprite units sees no change.
  EXPECT_GE(sprite->textureWidth, 400);
  EXPECT_EQ(sprite->width, 20);
}

TEST_F(Renderer, MissingSpritesDrawNothingAndAreReportedOnce) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  Panel(Canvas(), "ghost", {100, 100, 100, 100}, kRed, "no_such_sprite");
  // Capturing begins before the first Shoot, so both draws are counted; the second must not report
  // again.
  LogCapture log;
  Shoot();
  Shoot();
  EXPECT_TRUE(Near(At(150, 150), kPaper));
  int reports = 0;
  for (const auto& line : log.Lines()) reports += line.text.find("no_such_sprite") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// The canvas keeps its shape in a target of another one; the picture covering the
// canvas (the screen's background) goes on into the bars, stretched from the middle,
// while everything over it stays inside the canvas. With no cover the bars are black.
TEST_F(Renderer, LetterboxesIntoOtherTargetSizesWithTheBackgroundInTheBars) {
  struct Case {
    const char* what;
    int width, height;
    Vec2 bar, edgeInside;  // target pixels: in a bar, and just inside the canvas
  };
  const Case cases[] = {
      {"wide", 1500, 1334, {100, 600}, {380, 600}},
      {"tall", 750, 1800, {375, 100}, {375, 240}},
  };
  const Color kGreen{0, 160, 0, 255};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shooter_ = std::make_unique<ScreenshotRenderer>(c.width, c.height);
    Node* back = Box(Canvas(), "back", {0, 0, 750, 1334});
    back->AddComponent<Image>()->color = kPaper;
    // Over the cover, along the canvas's left and top edges.
    Image* left = Panel(Canvas(), "left", {0, 0, 20, 1334}, kGreen);
    Image* top = Panel(Canvas(), "top", {0, 1314, 750, 20}, kGreen);
    Shoot();
    EXPECT_TRUE(Near(shooter_->PixelAt(c.bar.x, c.bar.y), kPaper));
    EXPECT_TRUE(Near(shooter_->PixelAt(c.edgeInside.x, c.edgeInside.y), kGreen));
    back->SetActive(false);  // nothing covers the canvas now
    Shoot();
    EXPECT_TRUE(Near(shooter_->PixelAt(c.bar.x, c.bar.y), kBlack));
    for (Node* n : {back, &left->GetNode(), &top->GetNode()}) n->DestroyImmediate();
  }
}

TEST_F(Renderer, ScreenshotsAreIdenticalRunToRun) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  Image* frame = Panel(Canvas(), "frame", {100, 100, 300, 200}, {200, 220, 255, 200}, "ui/frame");
  frame->type = Image::Type::Sliced;
  Node* spin = Box(Canvas(), "spin", {400, 600, 200, 100});
  spin->Rect().localRotation = 33;
  spin->AddComponent<Image>()->sprite = "flag";
  Label(Canvas(), "title", {50, 900, 650, 200}, "<color=#C80000>天下</color>統一 Tomokaze", 60);
  // Named after the process: parallel test runs share the temporary directory.
  const std::string pid = std::to_string(::getpid());
  const auto first = std::filesystem::temp_directory_path() / ("tomokaze-shot-a-" + pid + ".png");
  const auto second = std::filesystem::temp_directory_path() / ("tomokaze-shot-b-" + pid + ".png");
  ASSERT_TRUE(shooter_->SavePng(Scene::Current(), first));
  ScreenshotRenderer fresh;  // a renderer with cold caches draws the same bytes
  ASSERT_TRUE(fresh.SavePng(Scene::Current(), second));
  auto bytes = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string a = bytes(first), b = bytes(second);
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a, b);
  std::filesystem::remove(first);
  std::filesystem::remove(second);
}

TEST_F(Renderer, ScreenshotToAnUnwritablePlaceFailsWithALogLine) {
  LogCapture log;
  // The folder does not exist, so the failure comes from writing the file and not from drawing.
  // The log line has to name the path.
  EXPECT_FALSE(shooter_->SavePng(Scene::Current(), "/nonexistent-dir/shot.png"));
  EXPECT_TRUE(log.Contains(Log::Level::Error, "/nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace eng::testing
