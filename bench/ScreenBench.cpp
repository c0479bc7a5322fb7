// Frame time of the real screens, as the player meets them: the first campaign is
// played through the headless driver from a fresh data folder (as the map scenario
// test plays it), and at each screen below the same frame is drawn again and again
// by the software renderer (screenshots) and by GL (the game window; with
// SDL_VIDEODRIVER=offscreen that is Mesa's llvmpipe), beside an empty frame.
// Prints the median and 99th percentile of each in one table.
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/bench_ScreenBench
//   SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/release/bench/bench_ScreenBench
//
// Aims: software at most 10 ms median on every screen; GL p99 under 4 ms on all
// cores, and on two cores under 8 ms on the map with its menu and under 10 ms
// with a window over the dimmed map.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/DateTime.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessDriver.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSoftwareFrames = 60;
constexpr int kGlFrames = 300;

// One screen: how to reach it from the screen before it in this list.
struct Screen {
  const char* name;
  std::function<bool(eng::HeadlessDriver&, std::string&)> reach;
};

bool Check(const eng::DriverResult& result, std::string& error) {
  if (!result) error = result.message;
  return static_cast<bool>(result);
}

// New screens go at the end, each reached from the one before (the siege after the
// map's attack command, the clear screen, the encyclopedia...).
const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"preparation window over the dimmed map",
       [](eng::HeadlessDriver& d, std::string& e) {
         return Check(d.WaitFor("GameCanvas/KiyakuPanel/windowBg/agreeButton", 5), e) &&
                (d.RunFor(1), true) && Check(d.Tap("GameCanvas/KiyakuPanel/windowBg/agreeButton"), e) &&
                Check(d.WaitGone("GameCanvas/KiyakuPanel", 5), e) && (d.RunFor(2), true) &&
                Check(d.Tap("GameCanvas/TitlePanel/startButton"), e) &&
                Check(d.WaitFor("GameCanvas/SelectAreaPanel", 10), e) && (d.RunFor(0.5), true) &&
                Check(d.Tap("GameCanvas/SelectAreaPanel/**/PlayButton4"), e) &&
                Check(d.WaitFor("GameCanvas/HelpPanel", 10), e) &&
                Check(d.TapUntilGone("GameCanvas/HelpPanel", 60), e) &&
                Check(d.WaitFor("GameCanvas/PromptMessage", 10), e) &&
                Check(d.Tap("**/Shiro_404/button"), e) &&
                Check(d.WaitFor("GameCanvas/NewComerPanel", 3), e) &&
                Check(d.TapUntilGone("GameCanvas/NewComerPanel", 90), e) &&
                Check(d.WaitFor("GameCanvas/PreparePanel", 3), e) && (d.RunFor(4), true);
       }},
      {"map with its menu",
       [](eng::HeadlessDriver& d, std::string& e) {
         d.TapAt({375, 40});  // the dimmed backdrop, clear of the window
         return Check(d.WaitFor("GameCanvas/MapMenuPanel", 5), e) &&
                Check(d.WaitFor("GameCanvas/HelpPanel", 3), e) &&
                Check(d.TapUntilGone("GameCanvas/HelpPanel", 60), e) && (d.RunFor(1), true);
       }},
      // The siege's busiest moment: the red daimyo's first die lands while the
      // attacker's window, its technique card and the army panel are up; the morale
      // shakes and counts down under its rising label, the days count up.
      {"siege: a die landing under the attacker's window",
       [](eng::HeadlessDriver& d, std::string& e) {
         const char* go = "GameCanvas/BushoListPanel/**/busho_4041/**/goButton";
         return Check(d.Tap("GameCanvas/MapMenuPanel/**/attackButton"), e) &&
                Check(d.WaitFor("GameCanvas/HelpPanel", 20), e) &&  // the roster's tutorial
                Check(d.TapUntilGone("GameCanvas/HelpPanel", 60), e) && Check(d.WaitFor(go, 5), e) &&
                (d.RunFor(1), true) && Check(d.Tap(go), e) && (d.RunFor(11.5), true);
       }},
  };
  return screens;
}

struct Figures {
  double median = 0, p99 = 0;
};

// Times `frames` draws; the game runs a frame between draws (not timed) so
// animations move as they would on screen.
Figures Time(int frames, eng::HeadlessDriver* driver, const std::function<void()>& draw) {
  std::vector<double> ms;
  ms.reserve(frames);
  draw();  // textures made, text rasterised
  for (int i = 0; i < frames; ++i) {
    if (driver) driver->RunFrame();
    const auto start = Clock::now();
    draw();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

// The game window's renderer, at the canvas's own size, without vsync.
class GlTarget {
 public:
  bool Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    eng::Renderer::PrepareGlWindow();
    window_ = SDL_CreateWindow("bench", 0, 0, static_cast<int>(eng::Scene::kWidth),
                               static_cast<int>(eng::Scene::kHeight), SDL_WINDOW_HIDDEN);
    renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer_) {
      error = SDL_GetError();
      return false;
    }
    finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    drawer_ = std::make_unique<eng::Renderer>(renderer_);
    return true;
  }
  ~GlTarget() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  // A whole frame: drawn, presented and finished by the GPU (llvmpipe's threads).
  void Draw(const eng::Scene* scene) {
    if (scene) {
      drawer_->Draw(*scene);
    } else {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    SDL_RenderPresent(renderer_);
    if (finish_) finish_();
  }
  std::string Name() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "?";
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<eng::Renderer> drawer_;
  void (*finish_)() = nullptr;
};

// What a software frame costs before anything is drawn: the picture cleared.
void EmptySoftwareFrame() {
  static SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(eng::Scene::kWidth),
                                     static_cast<int>(eng::Scene::kHeight), 32, SDL_PIXELFORMAT_ARGB8888);
  static SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderFlush(renderer);
}

void Row(const char* name, Figures software, Figures gl) {
  std::printf("| %-40s | %7.2f | %7.2f | %7.2f | %7.2f |\n", name, software.median, software.p99, gl.median,
              gl.p99);
}

// A fresh data folder and a pinned morning, as the scenario tests start.
struct FreshGame {
  FreshGame() {
    root = fs::temp_directory_path() / ("tomokaze-screen-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    eng::Paths::SetDataDir(root);
    eng::Clock::SetFixed(eng::DateTime::FromParts(2024, 5, 15, 9, 30).Ticks());
    eng::Preferences::Shared().Open(root / "preferences.json");
  }
  ~FreshGame() { fs::remove_all(root); }
  fs::path root;
};

int Run() {
  FreshGame fresh;
  App app(App::Mode::Headless);
  std::string error;
  if (!app.Start(error)) {
    std::fprintf(stderr, "bench_ScreenBench: %s\n", error.c_str());
    return 1;
  }
  GlTarget gl;
  if (!gl.Open(error)) {
    std::fprintf(stderr, "bench_ScreenBench: no GL renderer (try SDL_VIDEODRIVER=offscreen): %s\n",
                 error.c_str());
    return 1;
  }
  eng::HeadlessDriver driver(app);
  driver.RunFrame();
  eng::ScreenshotRenderer& software = app.Screenshots();
  std::printf("frame times in ms, 750 x 1334; GL renderer: %s\n", gl.Name().c_str());
  std::printf("| %-40s | sw med  | sw p99  | GL med  | GL p99  |\n", "screen");
  std::printf("| %-40s | ------: | ------: | ------: | ------: |\n", "---");
  Row("empty frame", Time(kGlFrames, nullptr, EmptySoftwareFrame),
      Time(kGlFrames, nullptr, [&] { gl.Draw(nullptr); }));
  for (const Screen& screen : Screens()) {
    if (!screen.reach(driver, error)) {
      std::fprintf(stderr, "bench_ScreenBench: cannot reach the %s: %s\n", screen.name, error.c_str());
      return 1;
    }
    const eng::Scene& scene = app.GetScene();
    const Figures sw = Time(kSoftwareFrames, &driver, [&] { software.Capture(scene); });
    const Figures g = Time(kGlFrames, &driver, [&] { gl.Draw(&scene); });
    Row(screen.name, sw, g);
  }
  return 0;
}

}  // namespace

int main() {
  // The driver plays silently; GL needs a video driver the headless app would not pick.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Audio::Instance().Open(eng::Audio::Output::Silent);
  return Run();
}
