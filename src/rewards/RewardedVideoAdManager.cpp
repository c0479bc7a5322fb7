/*
 * Runs rewarded videos one after another and reports to each ShowAd caller whether the reward was
 * earned. The network's events drive it: the reward is only noted when it arrives and is reported
 * when the video closes, while a stop or a playback failure reports false. Each of these endings
 * then loads the next ad.
 */
#include "rewards/RewardedVideoAdManager.h"

#include <utility>

#include "hub/GameScene.h"
#include "rewards/AdPlacement.h"

void RewardedVideoAdManager::OnCreated() {
  const AdPlacement placement = AdPlacement::Rewarded();
  if (!placement.Check(kTypeName)) return;
  eng::VideoAdEvents events;
  events.failedToLoad = [this](int) { GetNode().StartRoutine(LoadLater(), "RewardedVideoAdManager.Reload"); };
  events.failedToPlay = [this] {
    ExecEndCallback(false);
    Load();
  };
  events.stopped = [this] {
    ExecEndCallback(false);
    Load();
  };
  events.rewarded = [this] { isRewarded = true; };
  events.shown = [] {
    if (GameScene* scene = GameScene::Instance()) scene->Mute();
  };
  events.closed = [this] { OnClosed(); };
  video = eng::VideoAdNetwork::Current().Create(eng::VideoAd::kKind::Rewarded, placement.spotId,
                                                placement.apiKey, std::move(events));
  Load();
}

void RewardedVideoAdManager::OnDestroy() {
  video.reset();
  SingletonBehaviour::OnDestroy();
}

bool RewardedVideoAdManager::IsLoaded() const { return video && video->IsLoaded(); }

void RewardedVideoAdManager::ShowAd(std::function<void(bool isRewarded)> callback) {
  endCallback = std::move(callback);
  // Cleared before showing, so a reward from an earlier video cannot count for this one.
  isRewarded = false;
  if (IsLoaded()) {
    video->Show();
  } else {
    ExecEndCallback(false);
  }
}

void RewardedVideoAdManager::ExecEndCallback(bool rewarded) {
  // Taking the callback out first makes any later ending event a no-op: after stopped has reported
  // false, a closed event cannot report true.
  if (auto callback = std::exchange(endCallback, nullptr)) callback(rewarded);
}

void RewardedVideoAdManager::Load() {
  if (video) video->Load();
}

eng::Routine RewardedVideoAdManager::LoadLater() {
  co_await eng::WaitRealSeconds(kReloadDelay);
  Load();
}

void RewardedVideoAdManager::OnClosed() {
  ExecEndCallback(isRewarded);
  Load();
  // Undoes the mute set by the shown event.
  if (GameScene* scene = GameScene::Instance()) scene->InitVolume();
}
