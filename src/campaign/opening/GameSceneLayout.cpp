#include "campaign/opening/GameSceneLayout.h"

#include "campaign/opening/OpeningStarter.h"
#include "engine/core/Log.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

void GameSceneLayout::Build(eng::Scene& scene) {
  eng::Node& root = scene.Root();
  eng::Node* layout = eng::LayoutTemplate::Instantiate(kTemplate, &root);
  if (!layout) {
    // The screens still need somewhere to open.
    eng::Log::Error("the scene layout is missing or broken; a bare game canvas stands in");
    root.CreateChild("GameCanvas")->Rect().StretchToParent();
  } else {
    // The canvases hang directly under the scene root, where the controller finds them.
    while (!layout->Children().empty()) layout->Children().front()->SetParent(&root);
    layout->DestroyImmediate();
  }
  root.FindChild("GameCanvas")->AddComponent<OpeningStarter>();
}
