// The GL renderer's pictures (the backdrop, the places of busy nodes, the layers of
// windows) against the same scene drawn node by node, frame after frame: whatever
// changes, moves or fades, the player sees what drawing everything would show. On
// SDL's offscreen video driver (Mesa's GL without a display); skipped where there is none.
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Layers.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Mask.h"
#include "engine/scene/OpacityGroup.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's software GL keeps some of its allocations until the process ends; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:kms_swrast_dri.so\nleak:libEGL_mesa.so\nleak:libglapi.so\nleak:libLLVM\n";
}
#endif

namespace eng::testing {
namespace {

using Use = Layers::Use;

// A hidden GL window at the canvas's size and a renderer drawing into it.
struct GlTarget {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Renderer> drawer;

  bool Open() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    Renderer::PrepareGlWindow();
    window = SDL_CreateWindow("layers", 0, 0, 750, 1334, SDL_WINDOW_HIDDEN);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return false;
    drawer = std::make_unique<Renderer>(renderer, Renderer::kGlPixelFormat);
    return true;
  }
  ~GlTarget() {
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  std::vector<uint8_t> Draw() {
    drawer->Draw(Scene::Current());
    std::vector<uint8_t> pixels(750 * 1334 * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 750 * 4);
    SDL_RenderPresent(renderer);
    return pixels;
  }
};

class GlLayers : public RenderTest {
 protected:
  static void SetUpTestSuite() {
    RenderTest::SetUpTestSuite();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string previous = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Kept loaded so that the leak checker can name what Mesa keeps.
    for (const char* lib :
         {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    videoUp_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
  }
  static void TearDownTestSuite() {
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    RenderTest::TearDownTestSuite();
  }
  void SetUp() override {
    RenderTest::SetUp();
    if (!videoUp_ || !layered_.Open() || !direct_.Open()) GTEST_SKIP() << "no offscreen GL here";
    if (!layered_.drawer->Layering().Supported()) GTEST_SKIP() << "this GL renderer cannot composite";
    direct_.drawer->DrawEverythingDirectly();
    // A floor short of the canvas's top (so no backdrop holds what is over it), and a
    // window over it.
    Panel(Canvas(), "floor", {0, 0, 750, 1300}, {40, 90, 60, 255});
    window_ = Box(Canvas(), "window", {75, 300, 600, 700});
    window_->AddComponent<OpacityGroup>();
    Panel(*window_, "card", {75, 300, 600, 700}, {230, 220, 200, 235}, "ui/frame");
    title_ = Label(*window_, "title", {100, 880, 550, 80}, "東海統一");
    Panel(*window_, "crest", {120, 700, 150, 150}, {200, 40, 40, 255});
    count_ = Label(*window_, "count", {300, 700, 300, 100}, "残り 12 日");
    Panel(*window_, "stamp", {500, 350, 120, 120}, {255, 255, 255, 128}, "wide");
  }
  void TearDown() override {
    // Textures of the renderers go before the scene's nodes.
    RenderTest::TearDown();
  }

  // Draws a frame with both renderers and expects the same picture (within GL's
  // rounding of a layer's colours kept premultiplied).
  void ExpectSameFrame(const std::string& when) {
    const std::vector<uint8_t> a = layered_.Draw(), b = direct_.Draw();
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::abs(a[i] - b[i]) > 2 && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << when << ": first at pixel (" << first / 4 % 750 << ", " << first / 4 / 750
                             << ")";
  }
  // What became of the window's first chunk in the layered renderer's last frame.
  Use WindowUse() const {
    for (const auto& chunk : layered_.drawer->Layering().LastFrame())
      if (chunk.first->Parent() == window_) return chunk.use;
    ADD_FAILURE() << "no chunk of the window";
    return Use::Direct;
  }
  // What became of the chunk starting at `node` in the layered renderer's last frame.
  Use UseOf(const std::string& name) const {
    for (const auto& chunk : layered_.drawer->Layering().LastFrame())
      if (chunk.first->Name() == name) return chunk.use;
    ADD_FAILURE() << "no chunk starts at " << name;
    return Use::Direct;
  }
  void Frames(int n, const std::string& when) {
    for (int i = 0; i < n; ++i) ExpectSameFrame(when + ", frame " + std::to_string(i));
  }

  static inline bool videoUp_ = false;
  GlTarget layered_, direct_;
  Node* window_ = nullptr;
  Text* title_ = nullptr;
  Text* count_ = nullptr;
};

TEST_F(GlLayers, EveryChangeThatShowsDrawsTheLayerAgain) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"text", [this] { count_->SetText("残り 11 日"); }},
      {"text colour",
       [this] {
         count_->color = {200, 0, 0, 255};
       }},
      {"font size", [this] { title_->fontSize = 52; }},
      {"image colour",
       [this] {
         window_->FindChild("crest")->Get<Image>()->color = {0, 0, 200, 255};
       }},
      {"sprite", [this] { window_->FindChild("crest")->Get<Image>()->sprite = "ui/frame"; }},
      {"size",
       [this] {
         window_->FindChild("crest")->Rect().sizeDelta = {90, 200};
       }},
      {"a node's place", [this] { window_->FindChild("stamp")->Rect().anchoredPosition.x -= 40; }},
      {"child added",
       [this] {
         Panel(*window_, "seal", {150, 400, 80, 80}, {0, 0, 0, 255});
       }},
      {"children reordered", [this] { window_->FindChild("title")->SetAsFirstSibling(); }},
      {"child removed", [this] { window_->FindChild("crest")->DestroyImmediate(); }},
      {"child hidden", [this] { window_->FindChild("title")->SetActive(false); }},
      {"mask",
       [this] {
         window_->AddComponent<Mask>();
         window_->Rect().sizeDelta = {600, 500};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frames(8, std::string("still, before the ") + c.what);
    EXPECT_EQ(WindowUse(), Use::Composited);
    c.change();
    ExpectSameFrame(std::string("the ") + c.what + " changed");
    EXPECT_EQ(WindowUse(), Use::Composed);
    Frames(2, std::string("after the ") + c.what);
    EXPECT_EQ(WindowUse(), Use::Composited);
  }
}

TEST_F(GlLayers, AWindowThatMovesIsCompositedNotDrawnAgain) {
  Frames(3, "still");
  for (int step = 1; step <= 5; ++step) {
    window_->Rect().anchoredPosition += Vec2{7, -13};
    ExpectSameFrame("moved " + std::to_string(step));
    EXPECT_EQ(WindowUse(), Use::Composited);
  }
}

TEST_F(GlLayers, AFadingWindowFadesAsOnePicture) {
  Frames(3, "still");
  window_->Get<OpacityGroup>()->alpha = 0.5f;
  layered_.Draw();
  EXPECT_EQ(WindowUse(), Use::Composited);
  // Where the opaque crest lies on the card, the card does not show through it: the
  // crest at half over the map (drawing node by node would mix in the card too).
  const auto pixels = layered_.Draw();
  const size_t at = ((1334 - 775) * 750 + 195) * 4;
  EXPECT_TRUE(Near({pixels[at], pixels[at + 1], pixels[at + 2], 255}, {120, 65, 50, 255}, 3));
}

TEST_F(GlLayers, AScalingWindowIsCompositedScaledThenDrawnSharpOnceItStands) {
  window_->Rect().pivot = {0.5f, 0.5f};  // scaled about its centre
  Frames(3, "still");
  for (const float scale : {0.6f, 0.8f, 0.9f}) {
    window_->Rect().localScale = {scale, scale};
    layered_.Draw();
    EXPECT_EQ(WindowUse(), Use::Composited) << scale;
  }
  layered_.Draw();  // the scale stood still for a frame
  EXPECT_EQ(WindowUse(), Use::Composed);
  Frames(2, "scaled, still");
  EXPECT_EQ(WindowUse(), Use::Composited);
}

TEST_F(GlLayers, ANodeShakingInsideAWindowIsDrawnAloneAndWhatIsOverItStaysComposited) {
  Node* crest = window_->FindChild("crest");
  Frames(3, "still");
  for (int frame = 0; frame < 12; ++frame) {
    crest->Rect().anchoredPosition.x += frame % 2 == 0 ? 6 : -6;
    ExpectSameFrame("shaking, frame " + std::to_string(frame));
  }
  EXPECT_EQ(UseOf("crest"), Use::Direct);
  EXPECT_EQ(UseOf("count"), Use::Composited);  // the nodes over it
}

TEST_F(GlLayers, ABusyNodeUnderAWindowIsDrawnInItsPlaceOverTheBackdrop) {
  // The shaking node lies under the window, outside any layer: the backdrop keeps all
  // but it, and its place is drawn again each frame, the window's part there with it.
  window_->RemoveComponent(window_->Get<OpacityGroup>());
  Panel(Canvas(), "map", {0, 0, 750, 1334}, {20, 20, 90, 255}, "ui/frame")->GetNode().SetAsFirstSibling();
  Image* icon = Panel(Canvas(), "icon", {90, 690, 60, 60}, {250, 250, 0, 255});
  icon->GetNode().SetSiblingIndex(2);  // over the floor, under the window
  for (int frame = 0; frame < 40; ++frame) {
    icon->GetNode().Rect().anchoredPosition.y += frame % 2 == 0 ? 5 : -5;
    if (frame == 20) count_->SetText("残り 3 日");
    ExpectSameFrame("frame " + std::to_string(frame));
  }
}

TEST_F(GlLayers, AWindowLargerThanTheTargetIsDrawnDirectly) {
  window_->FindChild("card")->Rect().sizeDelta = {2000, 2400};
  window_->FindChild("card")->Rect().anchoredPosition = {-600, -600};
  Frames(3, "huge");
  EXPECT_EQ(WindowUse(), Use::Direct);
}

}  // namespace
}  // namespace eng::testing
