#include "app/App.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "app/GameEntry.h"
#include "app/GameWindow.h"
#include "engine/audio/Audio.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TweenManager.h"
#include "engine/input/InputDispatcher.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/platform/Browser.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/render/TextMeasurer.h"
#include "engine/scene/Scene.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// A stalled frame (a phone's browser tab in the background, a debugger break) moves
// the clocks by this much at most, so no sequence leaps ahead when the game returns.
constexpr double kLongestFrameSeconds = 0.25;

// A variable set to the empty string counts as unset.
bool HasEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

App::App(Mode mode) : mode_(mode) { InstallGame(); }

App::~App() {
  eng::ScreenCapture::SetCapturer({});
  eng::Scene::Current().DestroyAll();
  eng::Audio::Instance().Close();
  screenshots_.reset();
  window_.reset();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool App::Start(std::string& error) {
  if (mode_ == Mode::Headless) {
    // Nothing is shown or heard: SDL must not go looking for a display or a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Heard by no one, so nothing waits for a first tap; effects still take their time.
    eng::Audio::Instance().Open(eng::Audio::Output::Silent);
    // No one would see a browser open: web searches are only logged.
    eng::Browser::SetLogOnly(true);
  } else if (StartVideo(error)) {
    eng::Audio::Instance().Open(eng::Audio::Output::Device);
  } else {
    return false;
  }
  eng::TextMeasurer::Install();
  eng::ScreenCapture::SetCapturer(
      [this](const std::filesystem::path& file) { return SaveScreenshot(file.string()); });
  eng::Scene::Current().RequestReload(&BuildGameScene);
  ApplyReload();
  running_ = true;
  return true;
}

std::unique_ptr<eng::HeadlessHost> App::StartHeadless(std::string& error) {
  auto app = std::make_unique<App>(Mode::Headless);
  if (!app->Start(error)) return nullptr;
  return app;
}

bool App::StartVideo(std::string& error) {
  // A driver named by the user skips the display checks and is left for SDL to try.
  if (!HasEnv("SDL_VIDEODRIVER")) {
    if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) {
      error =
          "no display here (DISPLAY and WAYLAND_DISPLAY are unset); play without a window: "
          "tomokaze --headless --script FILE (see docs/scripts.md)";
      return false;
    }
    // Left alone, SDL tries Wayland first and prints errors on an X11 desktop.
    if (!HasEnv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the display: ") + SDL_GetError() +
            "; play without a window: tomokaze --headless --script FILE";
    return false;
  }
  window_ = GameWindow::Open(error);
  return window_ != nullptr;
}

void App::RunFrame() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double delta = lastCounter_ == 0
                           ? kFrameSeconds
                           : std::min(static_cast<double>(now - lastCounter_) / SDL_GetPerformanceFrequency(),
                                      kLongestFrameSeconds);
  lastCounter_ = now;
  if (window_ && !window_->PollEvents(eng::InputDispatcher::Instance())) {
    running_ = false;
    return;
  }
  Step(delta);
  if (window_) window_->Draw(eng::Scene::Current());
}

void App::RunFrame(double realDelta) { Step(realDelta); }

void App::PaceFrame() {
  // Vsync already paces the loop, and without a window there is nothing to pace.
  if (!window_ || window_->IsVsynced() || lastCounter_ == 0) return;
  const double spent =
      static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / SDL_GetPerformanceFrequency();
  // The wait is cut to whole milliseconds: after 6 ms of work, 10.67 ms remain and the delay is
  // 10.
  if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
}

void App::Step(double realDelta) {
  eng::Scene& scene = eng::Scene::Current();
  inFrame_ = true;
  eng::Time::BeginFrame(realDelta);
  eng::InputDispatcher::Instance().Dispatch();
  scene.UpdateComponents();
  eng::MainThreadQueue::Instance().RunPosted();
  eng::Scheduler::Instance().Tick();
  eng::TweenManager::Instance().Tick();
  eng::Audio::Instance().Update(eng::Time::DeltaTime());
  scene.FlushDestroyed();
  eng::ScreenCapture::EndOfFrame();  // the frame as it ends, before a reload replaces it
  inFrame_ = false;
  ApplyReload();
}

void App::ReloadScene() {
  eng::Scene::Current().RequestReload(&BuildGameScene);
  // During a frame the request waits for the end of Step(), as the caller may belong to the scene
  // being replaced. Outside a frame it is applied here.
  if (!inFrame_) ApplyReload();
}

void App::ApplyReload() {
  eng::Scene& scene = eng::Scene::Current();
  if (!scene.IsReloadRequested()) return;
  // A new scene starts with no press in progress; the input blocks of the old
  // scene go with the nodes that held them.
  eng::InputDispatcher::Instance().Reset();
  scene.ApplyRequestedReload();
}

eng::Scene& App::GetScene() { return eng::Scene::Current(); }

eng::InputDispatcher& App::GetInput() { return eng::InputDispatcher::Instance(); }

// Created on first use, so runs that take no screenshot do not pay for the renderer.
eng::ScreenshotRenderer& App::Screenshots() {
  if (!screenshots_) screenshots_ = std::make_unique<eng::ScreenshotRenderer>();
  return *screenshots_;
}

bool App::SaveScreenshot(const std::string& file) {
  return Screenshots().SavePng(eng::Scene::Current(), file);
}
