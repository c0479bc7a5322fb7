#pragma once
// The one scene: a tree under an invisible root whose children are the canvases
// ("GameCanvas", ...), plus a persistent root for long-lived managers that
// survive a reload. Paths used by the driver start at the canvases.
//
// Both roots fill the reference canvas. Draw order is Root()'s tree first, then
// PersistentRoot()'s on top of it; hit-testing goes the other way round.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

class Scene {
 public:
  // Reference canvas size: every canvas lays out in these units, letterboxed.
  static constexpr float kWidth = 750;
  static constexpr float kHeight = 1334;

  static Scene& Current();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Node& Root() { return *root_; }                  // rebuilt by Reload
  Node& PersistentRoot() { return *persistent_; }  // survives Reload
  const Node& Root() const { return *root_; }
  const Node& PersistentRoot() const { return *persistent_; }

  // First node matching a driver path ("GameCanvas/*Panel/startButton", "**/Shiro_*/button"),
  // searched in draw order under both roots; null when none. A path is a chain of
  // node names starting at a root's child; in a segment `*` stands for any
  // characters, and a whole segment `**` for any number of levels (none included).
  // Inactive nodes are found; nodes waiting to be destroyed are not.
  Node* Find(std::string_view path) const;
  // Whether a node path ("GameCanvas/TitlePanel/startButton") matches a pattern as Find does.
  static bool PathMatches(std::string_view pattern, std::string_view path);

  // Start and Update every active component, in tree order (persistent root first).
  // Components added during the pass start on the next frame; ones destroyed or
  // deactivated during it are skipped.
  void UpdateComponents();
  // Removes nodes whose Destroy was called this frame; runs their hooks. Nodes
  // destroyed by those hooks go in the same pass.
  void FlushDestroyed();
  void MarkForDestroy(Node& node);
  size_t PendingDestroyCount() const;

  // Destroys the whole tree under Root() (hooks run), then calls build to make
  // the new one. The persistent root and its managers are kept.
  void Reload(const std::function<void(Scene&)>& build);
  // Asks for a Reload(build) once the current frame has ended, so that no panel or
  // routine of the old tree is running when it is torn down. A later request
  // replaces an earlier one.
  void RequestReload(std::function<void(Scene&)> build) { requestedReload_ = std::move(build); }
  bool IsReloadRequested() const { return static_cast<bool>(requestedReload_); }
  // Carries out the requested reload, if any; the frame loop calls it at the end of a frame.
  void ApplyRequestedReload();
  // Destroys both trees (hooks run): shut-down, and a clean slate between tests.
  void DestroyAll();

 private:
  friend class Node;
  Scene();
  static void ForgetPending(Node& node);
  static void ForgetComponent(Component& component);
  static void DestroyChildren(Node& parent);
  void CollectUpdates(Node& node);

  static Scene* live_;  // the scene while it exists (null during shut-down)
  std::unique_ptr<Node> root_;
  std::unique_ptr<Node> persistent_;
  std::vector<Node*> pendingDestroy_;
  std::function<void(Scene&)> requestedReload_;
  std::vector<Component*> updateList_;  // reused every frame
  bool updating_ = false;
};

}  // namespace eng
