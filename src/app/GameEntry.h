#pragma once
// Where the game's scene is built: at start-up and again on every reload, under
// Scene::Root() (the managers under the persistent root stay). The game puts its
// canvases and its scene controller here.
namespace eng {
class Scene;
}

void BuildGameScene(eng::Scene& scene);
// The screens take their requests from one another through the hub's opener; each
// registers here, once for the run, as the app is made (again does no harm).
void RegisterScreenRequests();
