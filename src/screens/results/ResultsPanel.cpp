/*
 * Small helpers for the screens that end a campaign. They reach the scene, the music and the other
 * panels through singletons and requests, and OpenMyArmy and OpenHistory place their panels under
 * this screen's parent.
 */
#include "screens/results/ResultsPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Button.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "hub/ScreenRequests.h"
#include "lib/Utils.h"
#include "rewards/InterstitialVideoAdManager.h"
#include "screens/history/HistoryPanel.h"
#include "screens/zukan/ZukanPanel.h"

void ResultsPanelBase::StopFastPlay() {
  GameScene::Opener().Open(ScreenRequest::EndAutoPlay{});  // the controller goes; auto-play and speed-up off
  eng::Time::SetTimeScale(1);
}

eng::Completion<> ResultsPanelBase::FadeOutMusic(float seconds) {
  eng::Completion<> faded("ResultsPanel.FadeOutMusic");
  // With no manager nobody would call back, so the completion is finished by hand; otherwise
  // whoever awaits it would hang.
  if (SoundManager* sound = SoundManager::Instance())
    sound->FadeOutBgm(seconds, faded.Callback());
  else
    faded.Complete();
  return faded;
}

void ResultsPanelBase::LeaveToTitle() {
  // The scene is looked up when the callback runs, as it may be gone by then.
  InterstitialVideoAdManager::ShowAdUnlessExtended([] {
    if (GameScene* scene = GameScene::Instance()) scene->BackToTitle();
  });
}

void ResultsPanelBase::OnClick(eng::Button* button, std::function<void()> action) {
  // The listener outlives this call, so it owns its copy of action.
  button->AddListener(
      [button, action = std::move(action)] { Utils::PlayButtonReaction(button->GetNode(), action); });
}

void ResultsPanelBase::OpenMyArmy() { ZukanPanel::Open(Beside(), ZukanPanel::kMode::MyArmy); }

// Over a results screen the chronicle closes the story and gives no map menu back.
void ResultsPanelBase::OpenHistory(std::string_view closingEntry) {
  HistoryPanel::Open(Beside(), closingEntry);
}
