#pragma once
// A capture of the screen into a PNG file, written at the end of the current
// frame, once everything of it is in place (as a phone engine's capture is). The
// app hands in how to draw the frame into a file (SetCapturer) and runs the
// requests at the end of every frame (EndOfFrame). Without a capturer a request
// is dropped with a warning, and the file never appears.
#include <filesystem>
#include <functional>

namespace eng {

class ScreenCapture {
 public:
  using Capturer = std::function<bool(const std::filesystem::path& file)>;

  static void Request(std::filesystem::path file);
  static void SetCapturer(Capturer capturer);
  static void EndOfFrame();
};

}  // namespace eng
