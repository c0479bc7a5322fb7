#pragma once
// The video-ad network, as a phone build reaches it through its ad library: one
// video object per placement (a spot id and its key), rewarded or interstitial,
// that loads an ad, says whether one is loaded, shows it and reports what
// happened. Events come later, from the main loop, never inside the call that
// caused them.
//
// This run's network is VideoAdNetwork::Current(): the local stand-in
// (LocalAdNetwork) unless a platform installed its own.
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct VideoAdEvents {
  std::function<void()> loaded;
  std::function<void(int code)> failedToLoad;
  std::function<void()> failedToPlay;
  std::function<void()> shown;
  std::function<void()> rewarded;  // rewarded videos only: watched to the end
  std::function<void()> stopped;   // cut off before its end
  std::function<void()> closed;
};

class VideoAd {
 public:
  enum class kKind { Rewarded, Interstitial };
  virtual ~VideoAd() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded ad; without one the ad fails to play.
  virtual void Show() = 0;
};

class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  // Releasing the object (destroying it) drops its ad and its pending events.
  virtual std::unique_ptr<VideoAd> Create(VideoAd::kKind kind, const std::string& spotId,
                                          const std::string& apiKey, VideoAdEvents events) = 0;

  static VideoAdNetwork& Current();
  // A platform's own network; null goes back to the local stand-in.
  static void Install(std::unique_ptr<VideoAdNetwork> network);
};

}  // namespace eng
