#include "app/web/BrowserLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "app/App.h"
#include "app/GameWindow.h"
#include "app/web/BrowserFonts.h"
#include "app/web/BrowserShareSheet.h"
#include "engine/platform/ShareSheet.h"

namespace {

App* running = nullptr;

// The time the last frames took in the game (input, rules, drawing), without the
// browser's wait for the next animation frame.
class FrameTimes {
 public:
  void Add(double ms) {
    samples_[count_ % samples_.size()] = ms;
    ++count_;
  }
  void Reset() { count_ = 0; }
  // {"frames":N,"meanMs":..,"p95Ms":..,"maxMs":..} over the last frames kept.
  void Describe(char* out, size_t size) const {
    const size_t n = std::min(count_, samples_.size());
    std::array<double, kKept> sorted{};
    std::copy_n(samples_.begin(), n, sorted.begin());
    std::sort(sorted.begin(), sorted.begin() + static_cast<long>(n));
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += sorted[i];
    std::snprintf(out, size, "{\"frames\":%zu,\"meanMs\":%.3f,\"p95Ms\":%.3f,\"maxMs\":%.3f}", n,
                  n ? sum / static_cast<double>(n) : 0.0, n ? sorted[n * 95 / 100] : 0.0,
                  n ? sorted[n - 1] : 0.0);
  }

 private:
  static constexpr size_t kKept = 600;
  std::array<double, kKept> samples_{};
  size_t count_ = 0;
};

FrameTimes frameTimes;

void OneFrame(void* app) {
  const double start = emscripten_get_now();
  static_cast<App*>(app)->RunFrame();
  frameTimes.Add(emscripten_get_now() - start);
}

}  // namespace

void RunInBrowser(App& app) {
  running = &app;
  eng::ShareSheet::Install(std::make_unique<BrowserShareSheet>());
  FetchFullerFontOnFirstNeed();
  emscripten_set_main_loop_arg(&OneFrame, &app, 0, 0);
}

App* BrowserApp() { return running; }

// The page's measure of the game's frames (docs/web.md); `reset` starts a new count.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tomokaze_frame_times(int reset) {
  static char text[160];
  frameTimes.Describe(text, sizeof text);
  if (reset) frameTimes.Reset();
  return text;
}

// The page has added files after the start (the region maps' package): pictures
// that were missing until now are drawn once they are there.
extern "C" EMSCRIPTEN_KEEPALIVE void tomokaze_files_arrived() {
  if (running && running->Window()) running->Window()->ForgetMissingPictures();
}
