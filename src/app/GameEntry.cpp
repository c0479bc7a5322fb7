#include "app/GameEntry.h"

#include "app/EngineTestScreen.h"
#include "autoplay/AutoPlayPanel.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/opening/GameSceneLayout.h"
#include "campaign/title/TitlePanel.h"
#include "guidance/SampleSound.h"
#include "guidance/SoundManager.h"
#include "guidance/StorageNotice.h"
#include "hub/GameScene.h"
#include "ranking/QuickRanking.h"
#include "rewards/InterstitialVideoAdManager.h"
#include "rewards/MyIAPManager.h"
#include "rewards/RewardedVideoAdManager.h"
#ifdef TOMOKAZE_DEBUG_TOOLS
#include "debug/DebugShortcuts.h"
#endif
#include "engine/core/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "screens/zukan/ZukanPanel.h"

namespace {

// The setting "scene" = "engine-test" shows the engine's own test screen instead
// of the game: the engine's tests and the frame benchmark stand on it.
void BuildEngineTestScene(eng::Scene& scene) {
  eng::Node* canvas = scene.Root().CreateChild("GameCanvas");
  canvas->Rect().StretchToParent();
  EngineTestScreen::Create(*canvas);
}

}  // namespace

// The game: its canvases and the scene controller, whose start-up runs at once and
// whose opening sequence (the title first) starts on the first frame. The returns to
// the title rebuild the same layout through the controller.
void BuildGameScene(eng::Scene& scene) {
  if (eng::Settings::Get("scene") == "engine-test") {
    BuildEngineTestScene(scene);
    return;
  }
  GameScene::BuildScene(scene, &GameSceneLayout::Build);
}

namespace {

HubServices GameServices() {
  HubServices services;
  // After the master data, in this order: sound, the two ad managers, the store;
  // sound and the store start on every start-up.
  services.managers = {
      {[] { SoundManager::CreateManager(); }, [] { SoundManager::Instance()->Init(); }},
      {[] { RewardedVideoAdManager::CreateManager(); }, {}},
      {[] { InterstitialVideoAdManager::CreateManager(); }, {}},
      {[] { MyIAPManager::CreateManager(); }, [] { MyIAPManager::Instance()->Init(); }},
      {[] { StorageNotice::CreateManager(); }, {}},
  };
  services.registerTemplateComponents = &SampleSound::Register;
  services.playSE = [](int seId) { SoundManager::TryPlaySE(seId); };
  services.setGroupVolume = [](HubServices::kMixerGroup group, float decibels) {
    SoundManager::SetGroupVolume(
        group == HubServices::kMixerGroup::Bgm ? SoundManager::kBgmGroup : SoundManager::kSeGroup, decibels);
  };
  services.sendStartInfo = [](int shiroId, const std::string& shiroName) {
    QuickRanking::Instance().SaveStartInfo(GameScene::GetStartInfoClassName(), shiroId, shiroName);
  };
#ifdef TOMOKAZE_DEBUG_TOOLS
  services.beforeStoreOpens = &DebugShortcuts::InstallDebugMenuButton;  // development builds only
#endif
  return services;
}

}  // namespace

void InstallGame() {
  GameScene::Install(GameServices());
  ScreenOpener& opener = GameScene::Opener();
  MapPanel::RegisterRequests(opener);
  MapMenuPanel::RegisterRequests(opener);
  TitlePanel::RegisterRequests(opener);
  ZukanPanel::RegisterRequests(opener);
  AutoPlayPanel::RegisterRequests(opener);
}
