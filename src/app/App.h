#pragma once
// The running game: the one scene, its input and the order of one frame, shown in
// a window or run headless. One call of RunFrame is one frame and never blocks, so
// a desktop loop or a browser's main-loop callback can drive it alike.
//
// Frame order (docs/engine.md):
//   1. Time::BeginFrame(realDelta)      clocks, read once per frame
//   2. InputDispatcher::Dispatch()      queued pointer events
//   3. Scene::UpdateComponents()        Start/Update in tree order
//      MainThreadQueue::RunPosted()     network answers (their callbacks)
//   4. Scheduler::Tick()                routines, in start order
//   5. TweenManager::Tick()             tweens
//      Audio::Update()                  music fades, effects' finished callbacks
//   6. Scene::FlushDestroyed()          nodes destroyed this frame
//      screen captures asked for during the frame (ScreenCapture)
//      a reload asked for during the frame happens here
//   7. draw (window only; headless draws only for a screenshot)
#include <memory>
#include <string>

#include "engine/testing/HeadlessHost.h"

namespace eng {
class ScreenshotRenderer;
}
class GameWindow;

class App : public eng::HeadlessHost {
 public:
  enum class Mode { Window, Headless };

  explicit App(Mode mode);
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Starts SDL (and opens the window in window mode) and builds the scene. False,
  // with a one-line reason, when it cannot (no display, no renderer).
  bool Start(std::string& error);
  // A headless app, started; null, with the reason, when it would not start (the
  // balance simulator's way into the game).
  static std::unique_ptr<eng::HeadlessHost> StartHeadless(std::string& error);

  // Window mode: one frame of wall-clock time, with the window's events and drawing.
  void RunFrame();
  // One frame of realDelta seconds, drawing nothing (headless, tests).
  void RunFrame(double realDelta) override;
  // Window mode: sleeps out the rest of a 1/60 s frame when the display does not
  // pace presents (no vsync). Desktop loops only; a browser paces itself.
  void PaceFrame();
  bool IsRunning() const { return running_; }

  // Rebuilds the tree under Scene::Root() through BuildGameScene; the persistent
  // root (the managers) survives. Asked for during a frame, it happens at the end of it.
  void ReloadScene();

  eng::Scene& GetScene() override;
  eng::InputDispatcher& GetInput() override;
  bool SaveScreenshot(const std::string& file) override;
  // The software renderer that screenshots come from (made on first use).
  eng::ScreenshotRenderer& Screenshots();
  // Null when headless.
  GameWindow* Window() { return window_.get(); }

 private:
  bool StartVideo(std::string& error);
  void Step(double realDelta);
  // Carries out the scene's requested reload with taps reset and allowed.
  void ApplyReload();

  Mode mode_;
  bool running_ = false;
  bool inFrame_ = false;
  unsigned long long lastCounter_ = 0;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<eng::ScreenshotRenderer> screenshots_;
};
