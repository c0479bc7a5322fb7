/*
 * Owns two node trees, one emptied by a reload and one that persists, and finds nodes by path,
 * runs components and destroys nodes. Destruction takes two steps: MarkForDestroy flags and queues
 * a node, and FlushDestroyed later runs its hooks and frees it. The queue and the update list hold
 * raw pointers, so the Forget functions set entries to null instead of erasing them, which keeps
 * the index loops in step.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/TweenManager.h"
#include "engine/scene/PathPattern.h"

namespace eng {

Scene* Scene::live_ = nullptr;

namespace {

// Bounds both the recursion of FindIn and the `names` array that Find puts on the stack.
constexpr int kMaxDepth = 64;

std::unique_ptr<Node> MakeRoot() {
  auto root = std::make_unique<Node>("");
  root->Rect().StretchToParent();
  return root;
}

// Depth-first in draw order; `names` holds the chain from the root's child down.
Node* FindIn(const Node& parent, const PathPattern& pattern, std::string_view* names, int depth) {
  if (depth == kMaxDepth) return nullptr;
  for (const auto& child : parent.Children()) {
    // Skips the whole subtree of a node awaiting destruction, so a replacement with the same name
    // can be found already.
    if (child->IsPendingDestroy()) continue;
    const std::string_view name = child->Name();
    if (depth < pattern.FixedPrefix() && !pattern.SegmentMatches(depth, name)) continue;
    names[depth] = name;
    if (pattern.Matches(names, depth + 1)) return child.get();
    // Without `**` each segment takes one level, so nothing deeper than the segment count can
    // match.
    if (!pattern.HasDeepWildcard() && depth + 1 >= pattern.SegmentCount()) continue;
    if (Node* found = FindIn(*child, pattern, names, depth + 1)) return found;
  }
  return nullptr;
}

}  // namespace

Scene& Scene::Current() {
  static Scene scene;
  return scene;
}

Scene::Scene() {
  // Nodes reach these from their destructors: make sure they outlive the scene.
  Scheduler::Instance();
  TweenManager::Instance();
  root_ = MakeRoot();
  persistent_ = MakeRoot();
  root_->sceneRoot_ = true;
  persistent_->sceneRoot_ = true;
  live_ = this;
}

Scene::~Scene() {
  // Comes first, so that ForgetPending and ForgetComponent return at once while the trees, which
  // are members, are torn down after this body.
  live_ = nullptr;
  for (Node* n : pendingDestroy_)
    if (n) n->pendingDestroy_ = false;
  pendingDestroy_.clear();
}

Node* Scene::Find(std::string_view path) const {
  const PathPattern pattern(path);
  if (!pattern.Valid()) return nullptr;
  std::string_view names[kMaxDepth];
  if (Node* found = FindIn(*root_, pattern, names, 0)) return found;
  return FindIn(*persistent_, pattern, names, 0);
}

bool Scene::PathMatches(std::string_view pattern, std::string_view path) {
  const PathPattern pat(pattern);
  std::string_view names[PathPattern::kMaxSegments];
  int count = 0;
  size_t start = 0;
  while (start <= path.size() && count < PathPattern::kMaxSegments) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    // Keeps only non-empty pieces, so "a//b/" yields "a" and "b".
    if (slash > start) names[count++] = path.substr(start, slash - start);
    start = slash + 1;
  }
  return count > 0 && pat.Matches(names, count);
}

// --- per-frame passes -----------------------------------------------------------

void Scene::CollectUpdates(Node& node) {
  // An inactive or doomed node ends the walk here, so its children get no update either.
  if (!node.active_ || node.pendingDestroy_) return;
  for (auto& [type, c] : node.components_) updateList_.push_back(c.get());
  for (auto& child : node.children_) CollectUpdates(*child);
}

void Scene::UpdateComponents() {
  // The pass runs over a list gathered beforehand, so updates may add or remove nodes freely; a
  // component added meanwhile waits for the next pass.
  updateList_.clear();
  CollectUpdates(*persistent_);
  CollectUpdates(*root_);
  updating_ = true;
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (!c || !c->enabled_) continue;
    if (!c->started) {
      c->started = true;
      c->Start();
      // The list entry is tested before `c` is touched, because after Start the pointer may refer
      // to a freed component.
      if (!updateList_[i] || !c->enabled_) continue;  // Start destroyed or hid it
    }
    c->Update();
  }
  updating_ = false;
  updateList_.clear();
}

void Scene::MarkForDestroy(Node& node) {
  node.pendingDestroy_ = true;
  // A second request for a queued node adds no second entry, so its hooks are not run twice by
  // one.
  if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &node) == pendingDestroy_.end())
    pendingDestroy_.push_back(&node);
}

size_t Scene::PendingDestroyCount() const {
  return static_cast<size_t>(
      std::count_if(pendingDestroy_.begin(), pendingDestroy_.end(), [](Node* n) { return n; }));
}

void Scene::FlushDestroyed() {
  // Index loop: hooks may destroy more nodes, which join this pass.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    Node* n = pendingDestroy_[i];
    if (!n) continue;
    // Cleared before the hooks run, so the queue no longer refers to the node through this entry
    // when it is freed.
    pendingDestroy_[i] = nullptr;
    if (!n->parent_) {
      n->pendingDestroy_ = false;  // detached meanwhile: its new owner decides
      continue;
    }
    n->RunDestroyHooks();
    // Checks the parent again, since a hook may have detached the node; otherwise reset() frees
    // it.
    if (n->parent_) n->DetachFromParent().reset();
  }
  pendingDestroy_.clear();
}

void Scene::ForgetPending(Node& node) {
  if (!live_) return;
  for (Node*& n : live_->pendingDestroy_)
    if (n == &node) n = nullptr;
}

void Scene::ForgetComponent(Component& component) {
  if (!live_ || !live_->updating_) return;
  for (Component*& c : live_->updateList_)
    if (c == &component) c = nullptr;
}

// --- whole trees ------------------------------------------------------------------

void Scene::DestroyChildren(Node& parent) {
  // Only the children there now: a hook that adds a node adds it to the new tree.
  std::vector<Node*> old;
  old.reserve(parent.children_.size());
  for (auto& c : parent.children_) old.push_back(c.get());
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    // Compares addresses only: destroying one child may have freed a sibling, so `*it` must not be
    // followed until it is found in the list again.
    const bool stillThere = std::any_of(parent.children_.begin(), parent.children_.end(),
                                        [&](const auto& c) { return c.get() == *it; });
    if (stillThere) (*it)->DestroyImmediate();
  }
}

void Scene::Reload(const std::function<void(Scene&)>& build) {
  DestroyChildren(*root_);
  if (build) build(*this);
}

void Scene::ApplyRequestedReload() {
  if (!requestedReload_) return;
  const auto build = std::move(requestedReload_);
  // Cleared before the build runs, so a reload requested by the build itself survives until the
  // next call.
  requestedReload_ = nullptr;
  Reload(build);
}

void Scene::DestroyAll() {
  DestroyChildren(*root_);
  DestroyChildren(*persistent_);
}

}  // namespace eng
