#pragma once
// Carries out a requested scene reload at the start of the next frame. It lives on
// the persistent root, which updates before the scene's own tree, so no panel or
// routine of the old tree is running when the tree is torn down.
#include <functional>

#include "engine/scene/Component.h"

namespace eng {
class Scene;
}

class SceneReloader : public eng::Component {
 public:
  static constexpr const char* kNodeName = "SceneReloader";
  using Build = std::function<void(eng::Scene&)>;

  // The reloader of the current scene, created on first use.
  static SceneReloader& Get();

  void Request(Build build) { pending_ = std::move(build); }
  bool IsPending() const { return static_cast<bool>(pending_); }
  void Update() override;

 private:
  Build pending_;
};
