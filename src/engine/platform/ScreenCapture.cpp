/*
 * Queues capture requests during a frame and runs them together, in order, when EndOfFrame is
 * called.
 */
#include "engine/platform/ScreenCapture.h"

#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {
struct State {
  ScreenCapture::Capturer capturer;
  std::vector<std::filesystem::path> requests;
};
State& TheState() {
  static State state;
  return state;
}
}  // namespace

void ScreenCapture::Request(std::filesystem::path file) { TheState().requests.push_back(std::move(file)); }

void ScreenCapture::SetCapturer(Capturer capturer) { TheState().capturer = std::move(capturer); }

void ScreenCapture::EndOfFrame() {
  auto& state = TheState();
  if (state.requests.empty()) return;
  // The queue is taken out and emptied before any capturer runs, so a request made from inside one
  // does not disturb the loop and waits for the next EndOfFrame.
  const auto requests = std::move(state.requests);
  state.requests.clear();
  for (const auto& file : requests) {
    if (!state.capturer) {
      Log::Warning("screen capture: nothing draws the screen here; " + file.string() + " is not made");
    } else if (!state.capturer(file)) {
      Log::Warning("screen capture: " + file.string() + " could not be written");
    }
  }
}

}  // namespace eng
