#pragma once
// The layout of the game's one scene (Prefabs/GameSceneLayout): the canvases the
// scene controller looks for, under the scene root, in drawing order
//   GameCanvas      every panel; holds the two frames FrameT and FrameB
//                   (750 x 140 at the top and the bottom, hidden until the map shows)
//   AutoPlayCanvas  the auto-play screen, over the game
//   AdCanvas        hidden at start-up
//   DebugCanvas     the developer menu, over everything
// and the starter of the opening sequence on the game canvas.
namespace eng {
class Scene;
}

class GameSceneLayout {
 public:
  static constexpr const char* kTemplate = "GameSceneLayout";

  // Builds the canvases under scene.Root(); GameScene::LoadScene takes it as the
  // layout, so every return to the title builds it again.
  static void Build(eng::Scene& scene);
};
