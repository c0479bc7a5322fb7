// The window on SDL's offscreen video driver (a real GL renderer without a display):
// mouse events in window coordinates reach the scene through the letterbox.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/App.h"
#include "app/EngineTestScreen.h"
#include "app/GameWindow.h"
#include "engine/core/Settings.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's software GL keeps some of its allocations until the process ends; they are
// not ours. Its libraries are kept loaded (below) so the leak checker can name them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:kms_swrast_dri.so\nleak:libEGL_mesa.so\nleak:libglapi.so\nleak:libLLVM\n";
}
#endif

namespace {

void KeepGlDriversLoaded() {
  for (const char* lib : {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
}

class GameWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    previousDriver_ = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    KeepGlDriversLoaded();
    eng::Settings::SetOverride("scene", "engine-test");
    std::string error;
    if (!app.Start(error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    // Wider than the canvas: black bars left and right.
    SDL_SetWindowSize(app.Window()->Handle(), kWidth, kHeight);
    app.RunFrame();
    screen = eng::Scene::Current().Find("GameCanvas/EngineTestScreen")->Get<EngineTestScreen>();
  }
  void TearDown() override {
    eng::Settings::ClearOverrides();
    setenv("SDL_VIDEODRIVER", previousDriver_.c_str(), 1);
  }

  void Click(eng::Vec2 windowPoint) {
    SDL_Event e{};
    e.button.windowID = SDL_GetWindowID(app.Window()->Handle());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(windowPoint.x);
    e.button.y = static_cast<int>(windowPoint.y);
    e.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&e);
    app.RunFrame();
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    app.RunFrame();
  }

  static eng::Vec2 ToWindow(eng::Vec2 canvas) { return eng::Viewport(kWidth, kHeight).CanvasToPixel(canvas); }
  static eng::Rect ButtonRect() {
    return eng::Scene::Current().Find("GameCanvas/EngineTestScreen/controls/tapButton")->Rect().WorldRect();
  }

  static constexpr int kWidth = 600, kHeight = 800;
  App app{App::Mode::Window};
  EngineTestScreen* screen = nullptr;
  std::string previousDriver_;
};

TEST_F(GameWindowTest, AClickCountsOnlyInsideTheButtonAsTheLetterboxedCanvasShowsIt) {
  const eng::Rect b = ButtonRect();
  const float m = 6;  // canvas units either side of an edge: about 3.6 window pixels here
  struct Case {
    eng::Vec2 canvas;
    int taps;
  };
  const Case cases[] = {
      {{b.Right() - m, b.Center().y}, 1},  {{b.Right() + m, b.Center().y}, 0},
      {{b.Left() + m, b.Center().y}, 1},   {{b.Left() - m, b.Center().y}, 0},
      {{b.Center().x, b.Top() - m}, 1},    {{b.Center().x, b.Top() + m}, 0},
      {{b.Center().x, b.Bottom() + m}, 1}, {{b.Center().x, b.Bottom() - m}, 0},
  };
  int expected = 0;
  for (const Case& c : cases) {
    Click(ToWindow(c.canvas));
    expected += c.taps;
    EXPECT_EQ(screen->TapCount(), expected) << "canvas (" << c.canvas.x << ", " << c.canvas.y << ")";
  }
}

TEST_F(GameWindowTest, AClickOnTheBarsTapsNothing) {
  const float y = ToWindow(ButtonRect().Center()).y;
  const float bar = ToWindow({0, 0}).x;
  ASSERT_GT(bar, 50) << "a 600 x 800 window has bars left and right";
  Click({bar / 2, y});
  Click({kWidth - bar / 2, y});
  EXPECT_EQ(screen->TapCount(), 0);
}

TEST_F(GameWindowTest, ClosingTheWindowEndsTheGame) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  app.RunFrame();
  EXPECT_FALSE(app.IsRunning());
}

}  // namespace
