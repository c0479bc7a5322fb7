// Headless fast-forward: frames of the busy engine test screen (about sixty nodes,
// a score of texts, two full-screen translucent layers, five endless tweens) with
// nothing drawn, as scenario tests and the auto-play simulation run them.
// Aims: at least 5,000 frames per second; peak memory (max RSS) under 150 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "app/App.h"
#include "engine/core/Settings.h"
#include "engine/core/TweenManager.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/testing/HeadlessDriver.h"

namespace {

// The engine's own busy screen, not the game's title.
bool StartOnTestScreen(App& app, std::string& error) {
  eng::Settings::SetOverride("scene", "engine-test");
  return app.Start(error);
}

double MaxRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void BM_HeadlessFrame_EngineTestScreen(benchmark::State& state) {
  App app(App::Mode::Headless);
  std::string error;
  if (!StartOnTestScreen(app, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::HeadlessDriver driver(app);
  driver.RunFrames(2);  // components started, tweens running
  if (eng::TweenManager::Instance().Count() < 5) {
    state.SkipWithError("the test screen's tweens are not running");
    return;
  }
  for (auto _ : state) driver.RunFrame();
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["max_rss_MB"] = MaxRssMegabytes();
}
BENCHMARK(BM_HeadlessFrame_EngineTestScreen)->MinTime(1.0);

// The same screen with one software-rendered screenshot: what a script's
// `screenshot` step costs, and the memory once the renderer has its textures.
void BM_Screenshot_EngineTestScreen(benchmark::State& state) {
  App app(App::Mode::Headless);
  std::string error;
  if (!StartOnTestScreen(app, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::HeadlessDriver driver(app);
  driver.RunFrames(2);
  for (auto _ : state) benchmark::DoNotOptimize(app.Screenshots().Capture(app.GetScene()));
  state.counters["max_rss_MB"] = MaxRssMegabytes();
}
BENCHMARK(BM_Screenshot_EngineTestScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
