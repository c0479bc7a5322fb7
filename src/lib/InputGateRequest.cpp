/*
 * Remembers which scene controller it blocked, so that Release reopens just that one and a second
 * call finds nothing to do.
 */
#include "lib/InputGateRequest.h"

#include "campaign/GameScene.h"

InputGateRequest::InputGateRequest() : scene(GameScene::Instance()) {
  if (scene) scene->SetEnabledEventSystem(false);
}

void InputGateRequest::Release() {
  GameScene* blocked = scene;
  scene = nullptr;
  if (blocked && GameScene::Instance() == blocked) blocked->SetEnabledEventSystem(true);
}
