// Frame time of the real screens, as the player meets them: the first campaign is
// played through the headless driver from a fresh data folder (the scenario tests'
// world and test player, tests/support/), every frame of it drawn by the software
// renderer (screenshots) and by GL (the game window; with SDL_VIDEODRIVER=offscreen
// that is Mesa's llvmpipe), as a device draws every frame it plays. At each screen
// below both renderers are timed on the same frames that follow (a fling through a
// list moves it on each of them), beside an empty frame. Prints the median and 99th
// percentile of each in one table.
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/bench_ScreenBench
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 2,3 build/release/bench/bench_ScreenBench
//
// With TOMOKAZE_BENCH_DIRECT=1 GL draws every node directly, every frame, keeping no
// picture (neither the backdrop's nor the layers'): what those pictures save, in one binary.
//
// Aims: software at most 10 ms median on every screen; GL p99 under 4 ms on all
// cores, and on two cores under 8 ms, each screen's median within four times the
// empty frame's.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "battle/AttackPanel.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/testing/HeadlessDriver.h"
#include "hub/GameScene.h"
#include "progress/ProgressRecord.h"
#include "rules/siege/Siege.h"
#include "support/TestPlayer.h"
#include "support/TestWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 300;

// Who plays: the driver for taps by node path, the test player for what the
// scenario tests play the same way (a campaign fought to its end, the clear left).
struct Play {
  TestWorld& world;
  eng::HeadlessDriver& d;
  TestPlayer player;
};

// One screen: how to reach it from the screen before it in this list, and what the
// player does on it while it is timed (nothing, or frame `i` of `frames`).
struct Screen {
  const char* name;
  const char* picture;  // the file name of its software picture
  std::function<bool(Play&, std::string&)> reach;
  std::function<void(Play&, int i, int frames)> during;
};

// The encyclopedia's list: flung from its top to its bottom over the first half of
// the timed frames and back up over the second, about two rows a frame.
void Fling(Play& p, int i, int frames) {
  eng::Node* list = p.d.Find("GameCanvas/ZukanPanel/**/zukanTableViewController");
  auto* scroll = list ? list->Get<eng::ScrollView>() : nullptr;
  if (!scroll) return;
  const int half = frames / 2;
  const float down = static_cast<float>(i < half ? i : frames - i) / static_cast<float>(half);
  scroll->StopMovement();
  scroll->SetNormalizedPosition({0, 1 - std::min(down, 1.0f)});
}

// Every warlord of the master data in the army, so the army's encyclopedia lists them all.
void EnlistEveryWarlord(GameScene& scene) {
  scene.Data().LoopBushoDataItem([&](const BushoDataItem& busho) { scene.Record().AddBushoList(busho.Id); });
}

bool Check(const eng::DriverResult& result, std::string& error) {
  if (!result) error = result.message;
  return static_cast<bool>(result);
}

// The test player reports what went wrong as a test failure (printed by gtest).
bool Played(const char* what, std::string& error) {
  if (::testing::Test::HasFailure()) error = what;
  return !::testing::Test::HasFailure();
}

// The one shortcut: a first army does not unify 東海, so the rest of the region is
// recorded as taken while the first siege is on (as the clear screen's own tests
// own every castle but one); winning that siege unifies the region.
bool TakeTheRestOfTheRegion(GameScene& scene, std::string& error) {
  if (!AttackPanel::Instance) {
    error = "the first siege is over";
    return false;
  }
  const ShiroDataItem* besieged = AttackPanel::Instance->GetSiege().GetShiro();
  scene.Data().LoopShiroDataItem([&](const ShiroDataItem& shiro) {
    if (shiro.AreaId == besieged->AreaId && shiro.Id != besieged->Id) scene.Record().AddOwnedShiro(shiro.Id);
  });
  return true;
}

// The title's menu up with `button` on it, its announcements read and closed.
bool ToTheTitleMenu(Play& p, const std::string& button, std::string& error) {
  const auto noNotice = [&] { return !p.d.Exists("GameCanvas/NoticePanel"); };
  const bool shown = p.player.RunUntil([&] { return p.d.IsVisible(button) && noNotice(); }, 30);
  p.d.RunFor(2.5);  // an announcement comes 0.5 s after the menu and settles in 1 s
  if (!shown || !p.player.RunUntil(noNotice, 10)) error = "the title's menu does not settle";
  return error.empty();
}

// New screens go at the end, each reached from the one before.
const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"preparation window over the dimmed map", "bench-prepare",
       [](Play& p, std::string& e) {
         eng::HeadlessDriver& d = p.d;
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
       },
       nullptr},
      {"map with its menu", "bench-map-menu",
       [](Play& p, std::string& e) {
         eng::HeadlessDriver& d = p.d;
         d.TapAt({375, 40});  // the dimmed backdrop, clear of the window
         return Check(d.WaitFor("GameCanvas/MapMenuPanel", 5), e) &&
                Check(d.WaitFor("GameCanvas/HelpPanel", 3), e) &&
                Check(d.TapUntilGone("GameCanvas/HelpPanel", 60), e) && (d.RunFor(1), true);
       },
       nullptr},
      // The siege's busiest moment: the red daimyo's first die lands while the
      // attacker's window, its technique card and the army panel are up; the morale
      // shakes and counts down under its rising label, the days count up.
      {"siege: a die landing under the attacker's window", "bench-siege",
       [](Play& p, std::string& e) {
         eng::HeadlessDriver& d = p.d;
         const char* go = "GameCanvas/BushoListPanel/**/busho_4041/**/goButton";
         return Check(d.Tap("GameCanvas/MapMenuPanel/**/attackButton"), e) &&
                Check(d.WaitFor("GameCanvas/HelpPanel", 20), e) &&  // the roster's tutorial
                Check(d.TapUntilGone("GameCanvas/HelpPanel", 60), e) && Check(d.WaitFor(go, 5), e) &&
                (d.RunFor(1), true) && Check(d.Tap(go), e) && (d.RunFor(11.5), true);
       },
       nullptr},
      // The same siege on: a die that fires the attacker's technique, its banner
      // opened over the attacker's window and its card (the technique's tutorial read
      // the first time).
      {"siege: the technique's banner over its card", "bench-siege-banner",
       [](Play& p, std::string& e) {
         eng::HeadlessDriver& d = p.d;
         const char* banner = "GameCanvas/**/AttackerPanel/attackPlanPop";
         const auto up = [&] { return d.IsVisible(banner) || d.Exists("GameCanvas/HelpPanel"); };
         while (p.player.RunUntil(up, 120) && !d.IsVisible(banner))
           if (!Check(d.TapUntilGone("GameCanvas/HelpPanel", 60), e)) return false;
         if (!d.IsVisible(banner)) e = "no technique fires in the first siege";
         return e.empty() && (d.RunFor(0.5), true);
       },
       nullptr},
      // The siege won by the test player, the rest of the region taken already:
      // 東海統一, the days and the rank written, the buttons up.
      {"clear screen with its buttons", "bench-clear",
       [](Play& p, std::string& e) {
         if (!TakeTheRestOfTheRegion(p.world.Scene(), e)) return false;
         if (p.player.PlayCampaign() != TestPlayer::End::Clear) {
           e = "the siege is not won";
           return false;
         }
         const std::string next = "GameCanvas/GameClearPanel/**/nextButton";
         return p.player.RunUntil([&] { return p.d.IsVisible(next); }, 30) && (p.d.RunFor(1), true);
       },
       nullptr},
      // 自軍: the army's rows, the lord first, beside the clear screen.
      {"encyclopedia of the army over the clear", "bench-zukan-army",
       [](Play& p, std::string& e) {
         eng::HeadlessDriver& d = p.d;
         return Check(d.Tap("GameCanvas/GameClearPanel/**/myArmyButton"), e) &&
                Check(d.WaitFor("GameCanvas/ZukanPanel/**/busho_4041", 3), e) && (d.RunFor(1.5), true);
       },
       nullptr},
      // Every warlord in the army (the one shortcut of this screen): its encyclopedia
      // opened again over the clear, its 277 rows flung top to bottom and back.
      {"encyclopedia of every warlord, flung", "bench-zukan-fling",
       [](Play& p, std::string& e) {
         eng::HeadlessDriver& d = p.d;
         p.world.TapBackdrop();
         if (!Check(d.WaitGone("GameCanvas/ZukanPanel", 3), e)) return false;
         EnlistEveryWarlord(p.world.Scene());
         return Check(d.Tap("GameCanvas/GameClearPanel/**/myArmyButton"), e) &&
                Check(d.WaitFor("GameCanvas/ZukanPanel/**/busho_4041", 3), e) && (d.RunFor(1.5), true);
       },
       Fling},
      // The title's encyclopedia, after the clear's reward and exit: the coin page,
      // twenty rows of the richest warlords, its tutorial read.
      {"encyclopedia's coin page from the title", "bench-zukan-koban",
       [](Play& p, std::string& e) {
         eng::HeadlessDriver& d = p.d;
         const std::string zukan = "GameCanvas/TitlePanel/zukanButton";
         p.world.TapBackdrop();  // the army's encyclopedia closed
         if (!Check(d.WaitGone("GameCanvas/ZukanPanel", 3), e)) return false;
         p.player.LeaveClear();
         if (!Played("the clear left for the title", e) || !ToTheTitleMenu(p, zukan, e)) return false;
         return Check(d.Tap(zukan), e) && Check(d.WaitFor("GameCanvas/ZukanPanel", 3), e) &&
                (d.RunFor(1.5), true) && Check(d.WaitFor("GameCanvas/HelpPanel", 3), e) &&
                Check(d.TapUntilGone("GameCanvas/HelpPanel", 30), e) && (d.RunFor(1), true);
       },
       nullptr},
      // An entry's detail: the lord's technique, its window over the coin page.
      {"technique of an entry over the encyclopedia", "bench-zukan-technique",
       [](Play& p, std::string& e) {
         eng::HeadlessDriver& d = p.d;
         return Check(d.Tap("GameCanvas/ZukanPanel/**/busho_4041/**/attackPlanText"), e) &&
                Check(d.WaitFor("GameCanvas/AttackPlanDescriptionPanel", 3), e) && (d.RunFor(1.5), true);
       },
       nullptr},
      // The next page: the first castle with a warlord unlocked, its locked rows
      // under their padlocks.
      {"encyclopedia's castle page", "bench-zukan-castle",
       [](Play& p, std::string& e) {
         eng::HeadlessDriver& d = p.d;
         p.world.TapBackdrop();  // the technique's window closed
         return Check(d.WaitGone("GameCanvas/AttackPlanDescriptionPanel", 3), e) &&
                Check(d.Tap("GameCanvas/ZukanPanel/**/nextButton"), e) && (d.RunFor(1.5), true);
       },
       nullptr},
  };
  return screens;
}

struct Figures {
  double median = 0, p99 = 0;
};

Figures Summed(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

// CPU time of the whole process so far, every thread.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times `frames` draws of the same frame, the first one untimed (textures made): on
// the wall clock and in CPU time.
std::pair<Figures, Figures> TimeEmpty(int frames, const std::function<void()>& draw) {
  std::vector<double> ms, cpu;
  draw();
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    const double cpuStart = CpuMs();
    draw();
    cpu.push_back(CpuMs() - cpuStart);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return {Summed(std::move(ms)), Summed(std::move(cpu))};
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
    drawer_ = std::make_unique<eng::Renderer>(renderer_, eng::Renderer::kGlPixelFormat);
    if (const char* direct = std::getenv("TOMOKAZE_BENCH_DIRECT"); direct && std::string(direct) == "1")
      drawer_->DrawEverythingDirectly();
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

// Both renderers draw every frame the driver runs, as the game window draws every
// frame on a device: each meets a screen having drawn the play that led to it, so its
// timed frames are what the player sees, not pictures composed from scratch.
class Devices {
 public:
  enum Which { kSoftware, kGl };

  Devices(eng::HeadlessDriver& driver, GlTarget& gl, eng::ScreenshotRenderer& software, App& app)
      : driver_(driver), gl_(gl), software_(software), app_(app) {
    DrawEveryFrame();
  }
  ~Devices() { driver_.SetAfterFrame(nullptr); }
  Devices(const Devices&) = delete;
  Devices& operator=(const Devices&) = delete;

  // Times both drawing the next `frames` frames, the same frames; `during` plays
  // before each (a fling). GL's frames are timed twice: on the wall clock, and in CPU
  // time of the whole process (llvmpipe's threads drawing included), which other work
  // on a shared machine does not stretch.
  struct Timing {
    Figures software, gl, glCpu;
  };
  Timing Time(int frames, const std::function<void(int i)>& during) {
    std::vector<double> software, gl, glCpu;
    int i = 0;
    driver_.SetAfterFrame([&] {
      if (during) during(i++);
      software.push_back(Timed(kSoftware));
      const double cpu = CpuMs();
      gl.push_back(Timed(kGl));
      glCpu.push_back(CpuMs() - cpu);
    });
    driver_.RunFrames(frames);
    DrawEveryFrame();
    return {Summed(std::move(software)), Summed(std::move(gl)), Summed(std::move(glCpu))};
  }

 private:
  double Timed(Which which) {
    const auto start = Clock::now();
    Draw(which);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  void DrawEveryFrame() {
    driver_.SetAfterFrame([this] {
      Draw(kSoftware);
      Draw(kGl);
    });
  }
  void Draw(Which which) {
    const eng::Scene& scene = app_.GetScene();
    if (which == kGl)
      gl_.Draw(&scene);
    else
      software_.Capture(scene);
  }

  eng::HeadlessDriver& driver_;
  GlTarget& gl_;
  eng::ScreenshotRenderer& software_;
  App& app_;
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

void Row(const char* name, Figures software, Figures gl, Figures glCpu) {
  std::printf("| %-40s | %7.2f | %7.2f | %7.2f | %7.2f | %7.2f | %7.2f |\n", name, software.median,
              software.p99, gl.median, gl.p99, glCpu.median, glCpu.p99);
}

int Run() {
  // A fresh data folder and the pinned morning of the scenario tests.
  TestWorld world = TestWorld::Builder().WithPinnedClock().Launched().Build();
  if (::testing::Test::HasFailure()) return 1;
  App& app = world.GetApp();
  std::string error;
  GlTarget gl;
  if (!gl.Open(error)) {
    std::fprintf(stderr, "bench_ScreenBench: no GL renderer (try SDL_VIDEODRIVER=offscreen): %s\n",
                 error.c_str());
    return 1;
  }
  eng::HeadlessDriver& driver = world.Driver();
  Play play{world, driver, TestPlayer(world)};
  eng::ScreenshotRenderer& software = app.Screenshots();
  std::printf("frame times in ms, 750 x 1334; GL renderer: %s\n", gl.Name().c_str());
  std::printf("| %-40s | sw med  | sw p99  | GL med  | GL p99  | GL CPU med | GL CPU p99 |\n", "screen");
  std::printf("| %-40s | ------: | ------: | ------: | ------: | ------: | ------: |\n", "---");
  const auto glEmpty = TimeEmpty(kFrames, [&] { gl.Draw(nullptr); });
  Row("empty frame", TimeEmpty(kFrames, EmptySoftwareFrame).first, glEmpty.first, glEmpty.second);
  Devices devices(driver, gl, software, app);
  for (const Screen& screen : Screens()) {
    if (!screen.reach(play, error)) {
      std::fprintf(stderr, "bench_ScreenBench: cannot reach the %s: %s\n", screen.name, error.c_str());
      return 1;
    }
    if (const char* dir = std::getenv("TOMOKAZE_SCREENS_DIR"); dir && *dir) world.Screenshot(screen.picture);
    const std::function<void(int)> during =
        screen.during ? std::function<void(int)>([&](int i) { screen.during(play, i, kFrames); }) : nullptr;
    const auto [sw, g, cpu] = devices.Time(kFrames, during);
    Row(screen.name, sw, g, cpu);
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
