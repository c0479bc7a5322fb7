// The scene controller's presentation of the warlords who joined: the newcomer
// window over the game canvas, then the caller's callback once it is gone.
#include "engine/core/Routine.h"
#include "engine/scene/Node.h"
#include "hub/GameScene.h"
#include "screens/newcomer/NewComerPanel.h"

namespace {

eng::Routine PresentNewComers(GameScene* scene, std::function<void()> callback, eng::Completion<> presented) {
  NewComerPanel* panel = NewComerPanel::CreateInstance(scene->GetGameCanvas());
  panel->Show(scene->newComerList);
  co_await panel->Closed();
  presented.Complete();
  if (callback) callback();
}

}  // namespace

eng::Completion<> GameScene::PlayNewComer(std::function<void()> callback) {
  eng::Completion<> presented("GameScene.PlayNewComer");
  GetNode().StartRoutine(PresentNewComers(this, std::move(callback), presented), "GameScene.PlayNewComer");
  return presented;
}
