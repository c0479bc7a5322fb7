#pragma once
// Where the game's scene is built: at start-up and again on every reload, under
// Scene::Root() (the managers under the persistent root stay). The game puts its
// canvases and its scene controller here.
namespace eng {
class Scene;
}

void BuildGameScene(eng::Scene& scene);
// Hands the hub what it starts and calls above itself (HubServices: the managers,
// sound, the ranking client, the developer menu's button) and registers the
// screens' requests with its opener: once for the run, as the app is made, before
// any scene is built (again does no harm).
void InstallGame();
