/*
 * Runs a share as a routine that requests a screen shot, waits for its file and passes it to the
 * share sheet. The `sharing` flag spans the whole routine, since every share uses the same image
 * path.
 */
#include "rewards/ShareController.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Timeout.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/scene/Node.h"

std::filesystem::path ShareController::ImagePath() { return eng::Paths::DataDir() / kImageFile; }

void ShareController::Share(std::string tweetText, std::string tweetURL, Callback callback) {
  if (sharing) {
    eng::Log::Warning("share: one is under way; this one is dropped");
    if (callback) callback({false, {}, "another share is under way"});
    return;
  }
  sharing = true;
  GetNode().StartRoutine(ShareSequence(std::move(tweetText), std::move(tweetURL), std::move(callback)),
                         "ShareController.Share");
}

eng::Routine ShareController::ShareSequence(std::string tweetText, std::string tweetURL, Callback callback) {
  const auto path = ImagePath();
  std::error_code ec;
  std::filesystem::remove(path, ec);  // the last shot must never be taken for this one
  eng::ScreenCapture::Request(path);
  // `path` is captured by reference, which holds because it lives in the routine's frame
  // throughout the wait. A file system error counts as not there yet instead of throwing.
  auto written = [&path] {
    std::error_code exists;
    return std::filesystem::exists(path, exists);
  };
  eng::ShareSheet::Result result;
  if (co_await eng::WithRealTimeout(eng::WaitUntil(std::move(written)), kCaptureTimeout)) {
    result = eng::ShareSheet::Current().Share(tweetText, tweetURL, path);
  } else {
    result.error = path.string() + ": the screen shot did not appear";
    eng::Log::Warning("share: " + result.error);
  }
  // Cleared before the callback, so the callback may start the next share without being refused.
  sharing = false;
  if (callback) callback(result);
}
