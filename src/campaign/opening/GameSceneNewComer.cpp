// The scene controller's presentation of the warlords who joined: the newcomer
// window over the game canvas, then the caller's callback once it is gone.
#include "campaign/GameScene.h"
#include "engine/core/Routine.h"
#include "engine/scene/Node.h"
#include "screens/newcomer/NewComerPanel.h"

namespace {

eng::Routine PresentNewComers(GameScene* scene, std::function<void()> callback) {
  NewComerPanel* panel = NewComerPanel::CreateInstance(scene->GetGameCanvas());
  panel->Show(scene->newComerList);
  auto gone = [panel] { return NewComerPanel::Instance != panel; };
  co_await eng::WaitUntil(std::move(gone));
  if (callback) callback();
}

}  // namespace

void GameScene::PlayNewComer(std::function<void()> callback) {
  GetNode().StartRoutine(PresentNewComers(this, std::move(callback)), "GameScene.PlayNewComer");
}
