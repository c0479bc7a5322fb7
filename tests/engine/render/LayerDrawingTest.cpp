// Big pictures behind everything, as the map draws them: scaled far past the canvas
// edge, covering it opaquely, and kept as a backdrop while they stand still. What the
// player sees must not change with any of these short cuts.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/scene/Mask.h"

namespace eng::testing {
namespace {

const Color kRed{255, 0, 0, 255};
const Color kBlue{0, 0, 255, 255};
const Color kGreen{0, 255, 0, 255};
const Color kYellow{255, 255, 0, 255};
const Color kMagenta{255, 0, 255, 255};

class LayerDrawing : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // 400 x 10: left half yellow, right half magenta; and one whose right half is clear.
    WriteHalves("halves", 0xFFFFFF00, 0xFFFF00FF);
    WriteHalves("half_clear", 0xFF00FF00, 0x00000000);
  }
  static void WriteHalves(const std::string& name, Uint32 left, Uint32 right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect l{0, 0, 200, 10}, r{200, 0, 200, 10};
    SDL_FillRect(s, &l, left);
    SDL_FillRect(s, &r, right);
    IMG_SavePNG(s, (assets_ / "Sprites" / (name + ".png")).string().c_str());
    SDL_FreeSurface(s);
  }
  std::vector<uint8_t> Pixels(const SDL_Surface* s) const {
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return {p, p + static_cast<size_t>(s->pitch) * s->h};
  }
  std::vector<uint8_t> FreshPicture() {
    ScreenshotRenderer fresh;
    return Pixels(fresh.Capture(Scene::Current()));
  }
};

TEST_F(LayerDrawing, ScaledPicturesReachingPastTheCanvasShowWhereTheyAre) {
  // 1600 x 800 from x = -600: the halves meet at x = 200 (four pixels a texel).
  Panel(Canvas(), "map", {-600, 100, 1600, 800}, Color::White(), "halves");
  // Mirrored about its left edge at x = 1000: it spans -600..1000 with yellow on the right.
  Image* mirrored = Panel(Canvas(), "mirrored", {1000, 950, 1600, 300}, Color::White(), "halves");
  mirrored->GetNode().Rect().localScale = {-1, 1};
  Shoot();
  EXPECT_TRUE(Near(At(5, 500), kYellow));
  EXPECT_TRUE(Near(At(190, 500), kYellow));
  EXPECT_TRUE(Near(At(210, 500), kMagenta));
  EXPECT_TRUE(Near(At(745, 500), kMagenta));
  EXPECT_TRUE(Near(At(5, 1100), kMagenta));
  EXPECT_TRUE(Near(At(190, 1100), kMagenta));
  EXPECT_TRUE(Near(At(210, 1100), kYellow));
  EXPECT_TRUE(Near(At(745, 1100), kYellow));
}

TEST_F(LayerDrawing, OnlyAnOpaqueUnmaskedUprightPictureHidesWhatIsBelow) {
  struct Case {
    const char* what;
    Color color;
    const char* sprite;
    bool masked;
    float rotation;
    Color atBlue;  // what shows where the blue box below is
  };
  const Case cases[] = {
      {"an opaque colour", kGreen, "", false, 0, kGreen},
      {"an opaque picture", Color::White(), "halves", false, 0, kYellow},
      {"a translucent colour", {0, 255, 0, 128}, "", false, 0, {0, 128, 127, 255}},
      {"a picture clear in places", Color::White(), "half_clear", false, 0, kBlue},
      {"inside a small mask", kGreen, "", true, 0, kBlue},
      {"turned", kGreen, "", false, 45, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Panel(Canvas(), "back", {0, 0, 750, 1334}, kRed);
    Panel(Canvas(), "below", {20, 20, 60, 60}, kBlue);
    Panel(Canvas(), "belowRight", {600, 20, 100, 60}, kBlue);
    Node* parent = &Canvas();
    if (c.masked) {
      parent = Box(Canvas(), "mask", {300, 300, 100, 100});
      parent->AddComponent<Mask>()->showMaskGraphic = false;
    }
    Image* top = Panel(*parent, "top", {-100, -100, 950, 1534}, c.color, c.sprite);
    top->GetNode().Rect().pivot = {0.5f, 0.5f};
    top->GetNode().Rect().anchoredPosition = {375, 667};
    top->GetNode().Rect().localRotation = c.rotation;
    Panel(Canvas(), "after", {400, 1000, 100, 100}, kBlue);
    Shoot();
    const bool halfClear = std::string(c.sprite) == "half_clear";
    EXPECT_TRUE(Near(halfClear ? At(650, 50) : At(50, 50), c.atBlue, 4));
    EXPECT_TRUE(Near(At(450, 1050), kBlue)) << "what comes after is drawn";
    Scene::Current().DestroyAll();
    Scene::Current().FlushDestroyed();
    canvas_ = Scene::Current().Root().CreateChild("GameCanvas");
    canvas_->Rect().StretchToParent();
  }
}

TEST_F(LayerDrawing, AStillBackdropDrawsThePixelsOfTheLayersThemselves) {
  // A map, its overlay, a castle and its name, dimmed under a window.
  Panel(Canvas(), "map", {-600, -300, 2000, 2000}, Color::White(), "halves");
  Panel(Canvas(), "overlay", {-10, -10, 800, 1400}, {0, 0, 255, 90});
  Image* castle = Panel(Canvas(), "castle", {300, 600, 80, 80}, kRed, "ui/frame");
  castle->type = Image::Type::Sliced;
  Label(Canvas(), "name", {250, 520, 200, 60}, "岡崎城", 32);
  Image* dim = Panel(Canvas(), "dim", {0, 0, 750, 1334}, {0, 0, 0, 160});
  Image* window = Panel(Canvas(), "window", {100, 100, 300, 100}, kGreen);
  const std::vector<uint8_t> expected = FreshPicture();
  for (int frame = 0; frame < 3; ++frame) {  // drawn directly, composed, then copied
    SCOPED_TRACE(frame);
    EXPECT_TRUE(Pixels(Shoot()) == expected);
  }
  // Whatever under the dimming changes, the backdrop is not stale.
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"the castle's colour", [&] { castle->color = kBlue; }},
      {"the castle's place", [&] { castle->GetNode().Rect().anchoredPosition.x += 3; }},
      {"the dimming", [&] { dim->color.a = 100; }},
      {"the window over it", [&] { window->color = kBlue; }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    const std::vector<uint8_t> changed = FreshPicture();
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(Pixels(Shoot()) == changed) << "frame " << frame;
  }
  // A castle that comes and goes every frame: the still part around it keeps being
  // right, whether it is composed again or drawn from the older picture.
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    castle->GetNode().SetActive(frame % 2 == 0);
    EXPECT_TRUE(Pixels(Shoot()) == FreshPicture());
  }
}

TEST_F(LayerDrawing, AListHeldInTheBackdropKeepsToItsMask) {
  // A window's list over the dimmed map, its row cut by the list's mask on three
  // sides, and a description window over it, as the encyclopedia shows a technique.
  Panel(Canvas(), "map", {-600, -300, 2000, 2000}, Color::White(), "halves");
  Panel(Canvas(), "dim", {0, 0, 750, 1334}, {0, 0, 0, 160});
  Node* list = Box(Canvas(), "list", {100, 300, 300, 200});
  list->AddComponent<Mask>()->showMaskGraphic = false;
  Image* row = Panel(*list, "row", {50, 420, 400, 100}, kYellow, "ui/frame");
  row->type = Image::Type::Sliced;
  Label(*list, "rowName", {120, 320, 200, 60}, "徳川 家康", 32);
  Panel(Canvas(), "detail", {150, 700, 400, 300}, {255, 255, 255, 200});
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"as it stands", [] {}},
      {"the list scrolled", [&] { row->GetNode().Rect().anchoredPosition.y -= 40; }},
      {"the mask wider, the row where it was", [&] { list->Rect().sizeDelta.x += 60; }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    const std::vector<uint8_t> expected = FreshPicture();
    // Drawn directly, then from the backdrop once the whole run has stood still.
    for (int frame = 0; frame < 12; ++frame) EXPECT_TRUE(Pixels(Shoot()) == expected) << "frame " << frame;
  }
}

TEST_F(LayerDrawing, PicturesMadeFromOneAnotherDrawThePixelsOfTheLayersThemselves) {
  // The siege: a map with a castle, dimmed under a window with a count, a die over that.
  Panel(Canvas(), "map", {-600, -300, 2000, 2000}, Color::White(), "halves");
  Panel(Canvas(), "overlay", {-10, -10, 800, 1400}, {0, 0, 255, 90});
  Image* castle = Panel(Canvas(), "castle", {300, 600, 80, 80}, kRed, "ui/frame");
  castle->type = Image::Type::Sliced;
  Panel(Canvas(), "dim", {0, 0, 750, 1334}, {0, 0, 0, 100});
  Image* window = Panel(Canvas(), "window", {100, 100, 550, 500}, {0, 80, 0, 200});
  Text* count = Label(window->GetNode(), "count", {20, 20, 200, 60}, "0", 32);
  Panel(window->GetNode(), "frame", {10, 300, 300, 100}, kYellow, "ui/frame")->type = Image::Type::Sliced;
  Image* die = Panel(Canvas(), "die", {400, 300, 80, 80}, kMagenta);
  die->GetNode().SetActive(false);
  std::vector<Image*> flashes;
  for (int i = 0; i < 3; ++i) {
    flashes.push_back(Panel(Canvas(), "flash", {0, 0, 750, 1334}, {255, 255, 255, 40}));
    flashes.back()->GetNode().SetActive(false);
  }
  // Each step runs for some frames; what changes before each of its frames.
  const struct {
    const char* what;
    int frames;
    std::function<void(int)> change;
  } steps[] = {
      {"all still: composed once, then copied", 10, [](int) {}},
      {"the count changes once: what is under it is composed, the rest over it later", 12,
       [&](int) { count->text = "1"; }},
      {"a die comes and settles over the rest (drawn on in place)", 12,
       [&](int) { die->GetNode().SetActive(true); }},
      {"the die rolls every frame over the still rest", 12,
       [&](int f) { die->color = f % 2 ? kBlue : kMagenta; }},
      {"the count under the die changes every tenth frame (made again from the part under it)", 30,
       [&](int f) { count->text = std::to_string(2 + f / 10); }},
      {"the castle under the window comes and goes", 12,
       [&](int f) { castle->GetNode().SetActive(f % 2 == 0); }},
      {"the castle moves every frame, the window still over it", 12,
       [&](int f) { castle->GetNode().Rect().anchoredPosition.x = 300.0f + f; }},
      {"the window goes, the die stays", 12, [&](int) { window->GetNode().SetActive(false); }},
      {"three flashes over everything come and stay (composed over several frames)", 14,
       [&](int) {
         for (Image* flash : flashes) flash->GetNode().SetActive(true);
       }},
      {"all at rest for over two seconds", 130, [](int) {}},
      {"the window slides in over the screen at rest and stands (composed two frames on)", 8,
       [&](int f) {
         window->GetNode().SetActive(true);
         window->GetNode().Rect().anchoredPosition.x = 100.0f + 20.0f * std::max(0, 3 - f);
       }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    for (int frame = 0; frame < step.frames; ++frame) {
      step.change(frame);
      EXPECT_TRUE(Pixels(Shoot()) == FreshPicture()) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace eng::testing
