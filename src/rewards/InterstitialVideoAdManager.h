#pragma once
// The long-lived manager of the interstitial video (AdPlacement::Interstitial),
// shown when the player leaves the clear or the game-over screen: loads an ad
// when it starts and after every video, retries a failed load every 15 s of real
// time. An ad that cannot be shown never holds the screen up: the callback comes
// at once.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/platform/VideoAd.h"
#include "lib/SingletonBehaviour.h"

class InterstitialVideoAdManager : public SingletonBehaviour<InterstitialVideoAdManager> {
 public:
  static constexpr std::string_view kTypeName = "InterstitialVideoAdManager";
  static constexpr float kReloadDelay = 15;  // real seconds

  std::function<void()> endCallback;

  void OnCreated() override;
  void OnDestroy() override;
  bool IsLoaded() const;
  void ShowAd(std::function<void()> callback);
  // The campaign's end: the video, unless the extension is owned (then, or with no
  // manager, `callback` at once).
  static void ShowAdUnlessExtended(std::function<void()> callback);

 private:
  void Load();
  eng::Routine LoadLater();
  void ExecEndCallback();

  std::unique_ptr<eng::VideoAd> video;
};
