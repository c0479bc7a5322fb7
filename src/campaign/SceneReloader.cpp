/*
 * Hands one waiting build function from the persistent node to the scene.
 */
#include "campaign/SceneReloader.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

SceneReloader& SceneReloader::Get() {
  auto& persistent = eng::Scene::Current().PersistentRoot();
  eng::Node* node = persistent.FindChild(kNodeName);
  if (!node) node = persistent.CreateChild(kNodeName);
  return *node->AddComponent<SceneReloader>();  // the one already there, if any
}

void SceneReloader::Update() {
  if (!pending_) return;
  const Build build = std::move(pending_);
  // A moved-from std::function has no specified state, so it is emptied here before Reload to keep
  // the request from running twice.
  pending_ = nullptr;
  eng::Scene::Current().Reload(build);
}
