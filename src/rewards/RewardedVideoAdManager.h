#pragma once
// The long-lived manager of the rewarded video (AdPlacement::Rewarded) on this
// run's ad network: loads an ad when it starts and again after every video,
// retries a failed load every 15 s of real time, and shows the ad for the balloon.
// The game's sound is off while a video plays.
//
// The end callback of ShowAd is called exactly once: by the first of closed,
// failed to play or stopped, or at once when no ad is loaded. A video stopped
// before its close earns nothing, whatever came before.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/platform/VideoAd.h"
#include "lib/SingletonBehaviour.h"

class RewardedVideoAdManager : public SingletonBehaviour<RewardedVideoAdManager> {
 public:
  static constexpr std::string_view kTypeName = "RewardedVideoAdManager";
  static constexpr float kReloadDelay = 15;  // real seconds

  std::function<void(bool isRewarded)> endCallback;
  bool isRewarded = false;

  void OnCreated() override;
  void OnDestroy() override;
  bool IsLoaded() const;
  void ShowAd(std::function<void(bool isRewarded)> callback);
  void ExecEndCallback(bool rewarded);

 private:
  void Load();
  eng::Routine LoadLater();
  void OnClosed();

  std::unique_ptr<eng::VideoAd> video;
};
