#include "screens/results/ResultsPanel.h"

#include "campaign/GameScene.h"
#include "campaign/InterstitialVideoAdManager.h"
#include "campaign/map/MapMenuPanel.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Button.h"
#include "guidance/SoundManager.h"
#include "lib/Utils.h"

void ResultsPanelBase::StopFastPlay() {
  GameScene& scene = GameScene::Get();
  scene.SetAutoPlay(false);
  scene.SetSpeedUp(false);
  eng::Time::SetTimeScale(1);
}

eng::Completion<> ResultsPanelBase::FadeOutMusic(float seconds) {
  eng::Completion<> faded("ResultsPanel.FadeOutMusic");
  if (SoundManager* sound = SoundManager::Instance())
    sound->FadeOutBgm(seconds, faded.Callback());
  else
    faded.Complete();
  return faded;
}

void ResultsPanelBase::LeaveToTitle() {
  GameScene& scene = GameScene::Get();
  InterstitialVideoAdManager* ads = InterstitialVideoAdManager::Instance();
  if (scene.IsEnableGameExtend() || !ads) {
    scene.BackToTitle();
    return;
  }
  ads->ShowAd([] {
    if (GameScene* s = GameScene::Instance()) s->BackToTitle();
  });
}

void ResultsPanelBase::OnClick(eng::Button* button, std::function<void()> action) {
  button->AddListener(
      [button, action = std::move(action)] { Utils::PlayButtonReaction(button->GetNode(), action); });
}

void ResultsPanelBase::OpenMyArmy() {
  if (MapMenuPanel::openers.myArmy)
    MapMenuPanel::openers.myArmy(Beside());
  else
    eng::Log::Info("own army: the encyclopedia is not built yet");
}

void ResultsPanelBase::OpenHistory(std::string_view closingEntry) {
  // The map menu's door opens the chronicle without a closing entry; the
  // chronicle's own opener takes `closingEntry` once it lands.
  if (MapMenuPanel::openers.history)
    MapMenuPanel::openers.history(Beside());
  else
    eng::Log::Info("chronicle (closing " + std::string(closingEntry) +
                   "): the chronicle screen is not built yet");
}
