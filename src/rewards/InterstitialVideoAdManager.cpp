/*
 * Keeps one interstitial video loaded and guarantees that the screen waiting for it moves on.
 * OnCreated wires the network's events and starts the first load; closing or failing to play ends
 * the wait and loads the next ad. ShowAd stores the callback that those events later take out and
 * run.
 */
#include "rewards/InterstitialVideoAdManager.h"

#include <utility>

#include "hub/GameScene.h"
#include "rewards/AdPlacement.h"

void InterstitialVideoAdManager::OnCreated() {
  const AdPlacement placement = AdPlacement::Interstitial();
  // With a malformed placement `video` stays null: Load then does nothing and ShowAd calls back at
  // once.
  if (!placement.Check(kTypeName)) return;
  eng::VideoAdEvents events;
  // A retry that fails comes back here and starts another wait, so retries go on until a load
  // succeeds.
  events.failedToLoad = [this](int) {
    GetNode().StartRoutine(LoadLater(), "InterstitialVideoAdManager.Reload");
  };
  auto ended = [this] {
    ExecEndCallback();
    Load();
  };
  events.failedToPlay = ended;
  events.closed = ended;
  video = eng::VideoAdNetwork::Current().Create(eng::VideoAd::kKind::Interstitial, placement.spotId,
                                                placement.apiKey, std::move(events));
  Load();
}

void InterstitialVideoAdManager::OnDestroy() {
  video.reset();
  SingletonBehaviour::OnDestroy();
}

bool InterstitialVideoAdManager::IsLoaded() const { return video && video->IsLoaded(); }

void InterstitialVideoAdManager::ShowAd(std::function<void()> callback) {
  endCallback = std::move(callback);
  if (IsLoaded()) {
    video->Show();
  } else {
    ExecEndCallback();
  }
}

void InterstitialVideoAdManager::ShowAdUnlessExtended(std::function<void()> callback) {
  GameScene* scene = GameScene::Instance();
  InterstitialVideoAdManager* manager = Instance();
  if (!manager || (scene && scene->Record().IsEnableGameExtend())) {
    if (callback) callback();
    return;
  }
  manager->ShowAd(std::move(callback));
}

void InterstitialVideoAdManager::ExecEndCallback() {
  // The field is emptied before the call, so a second event finds nothing to run and a callback
  // may itself start a new ShowAd without its callback being lost.
  if (auto callback = std::exchange(endCallback, nullptr)) callback();
}

void InterstitialVideoAdManager::Load() {
  if (video) video->Load();
}

eng::Routine InterstitialVideoAdManager::LoadLater() {
  co_await eng::WaitRealSeconds(kReloadDelay);
  Load();
}
