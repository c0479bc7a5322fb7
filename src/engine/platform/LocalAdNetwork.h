#pragma once
// The video-ad network's stand-in on a desktop and in tests: a real, small network
// that "loads" an ad after a while (or fails to: no fill, no network) and plays it
// as a panel over everything ("Prefabs/LocalAdVideo", under the scene's persistent
// root) for a set length of real time, with the events an ad library raises.
//
// The panel is a view of its own above the game, as a native ad view is: it takes
// its own taps while the game blocks input (InputDispatcher::SetOverlay).
//   - closeButton: a rewarded video closed before its end stops (no reward), then
//     closes; after its end it closes. An interstitial shows it only at its end.
//   - skipButton: interstitials only, after ad_skip_seconds: closes at once.
//
// Settings (read at every load and show, so a test can change them mid-run):
//   ad_fill_rate     percent of loads that find an ad (100)
//   ad_load_seconds  real seconds a load takes (1)
//   ad_video_seconds real seconds a video plays (6)
//   ad_skip_seconds  real seconds before an interstitial may be skipped (3)
//   ad_failure       none | load (every load fails: no network) | play (a shown ad
//                    fails to play) | stop (the video is cut off halfway)
//
// Node names (Prefabs/LocalAdVideo): LocalAdVideo (Image: the dark screen, takes
// taps), titleText, spotText, countText (Text), skipButton, closeButton (Button),
// progressFill (optional: the played part of the bar, scaled along x).
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/VideoAd.h"

namespace eng {

class LocalAdNetwork final : public VideoAdNetwork {
 public:
  static constexpr const char* kTemplateName = "LocalAdVideo";
  static constexpr int kNoFillCode = 1;
  static constexpr int kNetworkErrorCode = 2;

  enum class kFailure { None, Load, Play, Stop };
  struct Options {
    int fillRate = 100;
    float loadSeconds = 1;
    float videoSeconds = 6;
    float skipSeconds = 3;
    kFailure failure = kFailure::None;
    static Options FromSettings();
  };

  std::unique_ptr<VideoAd> Create(VideoAd::kKind kind, const std::string& spotId, const std::string& apiKey,
                                  VideoAdEvents events) override;

  // Whether the next load finds an ad, by the fill rate (its own generator: the
  // game's draws stay as they are).
  bool DrawFill(int fillRate) { return random_.Range(0, 100) < fillRate; }

 private:
  Random random_{0x5eed};
};

}  // namespace eng
