#pragma once
// Shares a play log: a shot of the screen as it is at the end of this frame, saved
// as "image.png" in the data folder (replacing the last one), handed with a text
// and a link to the platform's share sheet. One share at a time; the caller's
// callback hears how it went, at the latest kCaptureTimeout real seconds later
// (a capture that never appears shares nothing).
//
// A component on the scene controller's node (GameRewards::Share).
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/platform/ShareSheet.h"
#include "engine/scene/Component.h"

class ShareController : public eng::Component {
 public:
  static constexpr const char* kImageFile = "image.png";
  static constexpr float kCaptureTimeout = 5;  // real seconds

  using Callback = std::function<void(const eng::ShareSheet::Result& result)>;

  static std::filesystem::path ImagePath();
  void Share(std::string tweetText, std::string tweetURL, Callback callback);

 private:
  eng::Routine ShareSequence(std::string tweetText, std::string tweetURL, Callback callback);

  bool sharing = false;
};
