#include "app/GameEntry.h"

#include "app/EngineTestScreen.h"
#include "autoplay/AutoPlayPanel.h"
#include "campaign/GameScene.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/opening/GameSceneLayout.h"
#include "campaign/title/TitlePanel.h"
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

void RegisterScreenRequests() {
  ScreenOpener& opener = GameScene::Opener();
  MapPanel::RegisterRequests(opener);
  MapMenuPanel::RegisterRequests(opener);
  TitlePanel::RegisterRequests(opener);
  ZukanPanel::RegisterRequests(opener);
  AutoPlayPanel::RegisterRequests(opener);
}
