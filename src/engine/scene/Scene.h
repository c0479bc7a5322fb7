#pragma once
// The one scene: a tree under an invisible root whose children are the canvases
// ("GameCanvas", ...), plus a persistent root for long-lived managers that
// survive a reload. Paths used by the driver start at the canvases.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/Node.h"

namespace eng {

class Scene {
 public:
  // Reference canvas size: every canvas lays out in these units, letterboxed.
  static constexpr float kWidth = 750;
  static constexpr float kHeight = 1334;

  static Scene& Current();

  Node& Root() { return *root_; }                  // rebuilt by Reload
  Node& PersistentRoot() { return *persistent_; }  // survives Reload

  // First node matching a driver path ("GameCanvas/*Panel/startButton", "**/Shiro_*/button"),
  // searched in draw order under both roots; null when none.
  Node* Find(std::string_view path) const;

  // Start and Update every active component, in tree order (persistent root first).
  void UpdateComponents();
  // Removes nodes whose Destroy was called this frame; runs their hooks.
  void FlushDestroyed();
  void MarkForDestroy(Node& node);

  // Destroys the whole tree under Root() (hooks run), then calls build to make
  // the new one. The persistent root and its managers are kept.
  void Reload(const std::function<void(Scene&)>& build);

 private:
  std::unique_ptr<Node> root_ = std::make_unique<Node>("");
  std::unique_ptr<Node> persistent_ = std::make_unique<Node>("");
  std::vector<Node*> pendingDestroy_;
};

}  // namespace eng
