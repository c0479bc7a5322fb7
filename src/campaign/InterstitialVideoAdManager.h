#pragma once
// Long-lived manager of the interstitial video ad, played when the player leaves
// the clear or the game-over screen. Loading and showing the ad come with the
// video-ad work; until then no ad is ever loaded, so ShowAd answers at once.
#include <functional>
#include <string_view>

#include "lib/SingletonBehaviour.h"

class InterstitialVideoAdManager : public SingletonBehaviour<InterstitialVideoAdManager> {
 public:
  static constexpr std::string_view kTypeName = "InterstitialVideoAdManager";

  bool IsLoaded() const { return false; }
  // Shows the loaded ad and calls `endCallback` once when it ends; with no ad
  // loaded the callback comes at once, so the caller never waits on the network.
  void ShowAd(std::function<void()> endCallback) {
    if (!IsLoaded() && endCallback) endCallback();
  }
};
