/*
 * Implements the node tree: ownership, the live state of components and teardown. Attaching,
 * detaching and SetActive lead to RefreshLive, which walks down the subtree and calls OnEnable or
 * OnDisable only where a component's stored flag differs. DestroyImmediate runs a subtree's hooks
 * while it is still in the tree; the destructors then make the scheduler, tween manager and scene
 * drop their pointers and tell the observers. hooksRun_ lets each node's destroy hooks run at most
 * once.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/TweenManager.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// Plain data, so it is usable at any point of start-up and shut-down.
struct ObserverSlot {
  Node::DestroyObserver fn;
  void* context;
};
ObserverSlot g_observers[Node::kMaxDestroyObservers];
// Slots 0 to g_observerCount - 1 are in use, in order of registration.
int g_observerCount = 0;

void NotifyDestroyed(Node& node) {
  for (int i = 0; i < g_observerCount; ++i) g_observers[i].fn(node, g_observers[i].context);
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) { ++liveCount_; }

Node::~Node() {
  // Children first, last child first, so the hooks of a subtree run bottom-up.
  while (!children_.empty()) children_.pop_back();
  // Does nothing if DestroyImmediate or MarkAsTemplate has already set hooksRun_.
  RunDestroyHooks();
  // A node waiting for the end of the frame can go sooner, for instance with its parent, so the
  // scene must forget it.
  if (pendingDestroy_) Scene::ForgetPending(*this);
  Scheduler::Instance().KillOwnedBy(this);
  TweenManager::Instance().KillTarget(this);
  // Tweens may target a component instead of the node, so both addresses are cleared. The
  // components themselves are freed after this body.
  for (auto& [type, c] : components_) {
    TweenManager::Instance().KillTarget(c.get());
    Scene::ForgetComponent(*c);
  }
  // Observers get a node without children, but its name and components still exist.
  NotifyDestroyed(*this);
  --liveCount_;
}

// --- tree ------------------------------------------------------------------

void Node::AppendChild(std::unique_ptr<Node> child) {
  child->parent_ = this;
  Node& c = *child;
  children_.push_back(std::move(child));
  // Comes last, so hooks see the node already linked to its parent. `child` was moved from above,
  // hence the reference.
  c.RefreshLive(IsLive());
}

// `child` must be in children_; callers get here through its parent_. With `refresh` false its
// components stay enabled, so the caller must attach it again at once.
std::unique_ptr<Node> Node::ReleaseChild(Node& child, bool refresh) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &child; });
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  if (refresh) owned->RefreshLive(false);
  return owned;
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
  if (!child) return nullptr;
  Node* raw = child.get();
  AppendChild(std::move(child));
  return raw;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

void Node::SetParent(Node* newParent, bool keepWorldPosition) {
  if (!newParent || !parent_) {
    Log::Error("Node::SetParent: '" + name_ +
               "' needs both a parent and a new parent (a parent owns its children)");
    return;
  }
  // A parent owns its children, so moving under a descendant would make a cycle owned by nobody.
  if (newParent == this || IsAncestorOf(*newParent)) {
    Log::Error("Node::SetParent: '" + name_ + "' cannot move under itself");
    return;
  }
  // Taken before the move, since these values depend on the old parent.
  const Vec2 worldPos = rect_.WorldPosition();
  const Vec2 worldScale = rect_.LossyScale();
  const float worldRotation = rect_.WorldRotation();
  const Vec2 size = rect_.Size();
  // Moved without passing through "detached": components see at most one change.
  std::unique_ptr<Node> self = parent_->ReleaseChild(*this, false);
  newParent->AppendChild(std::move(self));
  if (!keepWorldPosition) return;
  const Vec2 parentScale = newParent->Rect().LossyScale();
  // Divides the parent's scale out: world scale 2 under a parent of scale 4 becomes 0.5. Where the
  // parent's scale is 0, the world value is kept as it is.
  rect_.localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
  rect_.localRotation = worldRotation - newParent->Rect().WorldRotation();
  rect_.SetSize(size);
  rect_.SetWorldPosition(worldPos);
}

// The caller becomes the owner: ignoring the result deletes the node.
std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  return parent_->ReleaseChild(*this);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int from = SiblingIndex();
  // Never empty, as this node is in the list. With A, B, C, D, an index of 99 becomes 3; moving A
  // to 2 gives B, C, A, D and moving D to 1 gives A, D, B, C.
  const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from < to)
    std::rotate(sib.begin() + from, sib.begin() + from + 1, sib.begin() + to + 1);
  else if (to < from)
    std::rotate(sib.begin() + to, sib.begin() + from, sib.begin() + from + 1);
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Empty parts are skipped, so "/a//b" equals "a/b", and a path with no names gives null, not this
// node. The first child with a matching name is taken, without trying later ones of the same name
// if the rest of the path fails.
Node* Node::FindChild(std::string_view path) const {
  const Node* n = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Node* next = nullptr;
    for (const auto& c : n->children_)
      if (c->name_ == name) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    n = next;
  }
  return n == this ? nullptr : const_cast<Node*>(n);
}

Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

std::string Node::Path() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n && !n->sceneRoot_; n = n->parent_) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name_;
  }
  return path;
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

bool Node::IsAncestorOf(const Node& other) const {
  for (const Node* n = other.parent_; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

// --- activity ----------------------------------------------------------------

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  RefreshLive(parent_ ? parent_->IsLive() : false);
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

// Unlike ActiveInHierarchy, this also needs the topmost node to be a scene root, so a detached
// tree can be active but not live.
bool Node::IsLive() const {
  const Node* n = this;
  for (; n->parent_; n = n->parent_)
    if (!n->active_) return false;
  return n->active_ && n->sceneRoot_;
}

void Node::RefreshLive(bool parentLive) {
  const bool live = (parentLive || (sceneRoot_ && !parent_)) && active_;
  // Index loops: a hook may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i].second;
    if (c.enabled_ == live) continue;
    // Set before the hook, so a RefreshLive started from inside it does not call the same hook
    // again.
    c.enabled_ = live;
    if (live)
      c.OnEnable();
    else
      c.OnDisable();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshLive(live);
}

// --- components --------------------------------------------------------------

Component* Node::AttachComponent(std::type_index type, std::unique_ptr<Component> c) {
  // On a duplicate type the new component is deleted on return and the existing one keeps its
  // values.
  for (const auto& [t, existing] : components_)
    if (t == type) return existing.get();
  // A component from Clone is a copy of an attached one, so its node and flags are set afresh.
  c->node_ = this;
  c->started = false;
  c->enabled_ = false;
  Component* raw = c.get();
  components_.emplace_back(type, std::move(c));
  if (IsLive()) {
    raw->enabled_ = true;
    raw->OnEnable();
  }
  return raw;
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  // typeid of this reference gives the concrete type, the same key AddComponent<T> uses, and `ref`
  // stays valid once the pointer is moved.
  const Component& ref = *component;
  return AttachComponent(typeid(ref), std::move(component));
}

void Node::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& p) { return p.second.get() == component; });
  if (it == components_.end()) return;
  if (component->enabled_) {
    component->enabled_ = false;
    component->OnDisable();
  }
  component->OnDestroy();
  // The hooks may have changed the list: look again.
  it = std::find_if(components_.begin(), components_.end(),
                    [&](const auto& p) { return p.second.get() == component; });
  // A hook may have removed the component itself; nothing is left to do then.
  if (it == components_.end()) return;
  // Out of the list first, and deleted only at the end, after tweens and scene have dropped its
  // address.
  std::unique_ptr<Component> owned = std::move(it->second);
  components_.erase(it);
  TweenManager::Instance().KillTarget(owned.get());
  Scene::ForgetComponent(*owned);
}

// --- lifetime ------------------------------------------------------------------

void Node::RunDestroyHooks() {
  if (hooksRun_) return;
  // Set first, so a hook that leads back here does not start a second round.
  hooksRun_ = true;
  for (size_t i = children_.size(); i-- > 0;)
    if (i < children_.size()) children_[i]->RunDestroyHooks();
  // All components are disabled before the first OnDestroy, so none sees an enabled sibling that
  // was there for this loop.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i].second;
    if (c.enabled_) {
      c.enabled_ = false;
      c.OnDisable();
    }
  }
  for (size_t i = 0; i < components_.size(); ++i) components_[i].second->OnDestroy();
}

void Node::Destroy() {
  if (!parent_) {
    Log::Warning("Node::Destroy: '" + name_ + "' has no parent; its owner must delete it");
    return;
  }
  if (pendingDestroy_) return;
  pendingDestroy_ = true;
  Scene::Current().MarkForDestroy(*this);
}

void Node::DestroyImmediate() {
  if (!parent_) {
    Log::Warning("Node::DestroyImmediate: '" + name_ + "' has no parent; its owner must delete it");
    return;
  }
  // Hooks run while the node is still in the tree, as they do at the end of a frame.
  RunDestroyHooks();
  // A hook may have detached the node; whoever took it owns it now.
  if (parent_) DetachFromParent().reset();
}

// Marks the nodes present now, so call it when the tree is complete.
void Node::MarkAsTemplate() {
  hooksRun_ = true;
  for (auto& c : children_) c->MarkAsTemplate();
}

// The copy has no parent and is no scene root, so nothing is enabled until it is attached.
// Routines, tweens and the destroy flags are not carried over, so a copy of a template runs its
// hooks normally.
std::unique_ptr<Node> Node::Clone() const {
  auto copy = std::make_unique<Node>(name_);
  copy->active_ = active_;
  copy->rect_.CopyValuesFrom(rect_);
  // A component whose Clone returns null is left out of the copy.
  for (const auto& [type, c] : components_)
    if (auto cc = c->Clone()) copy->AttachComponent(type, std::move(cc));
  for (const auto& child : children_) copy->AppendChild(child->Clone());
  return copy;
}

RoutineId Node::StartRoutine(Routine routine, std::string debugName) {
  return Scheduler::Instance().Start(this, std::move(routine), std::move(debugName));
}

// --- destroy observers -----------------------------------------------------------

bool Node::AddDestroyObserver(DestroyObserver observer, void* context) {
  if (g_observerCount == kMaxDestroyObservers) {
    Log::Error("Node::AddDestroyObserver: too many observers");
    return false;
  }
  g_observers[g_observerCount++] = {observer, context};
  return true;
}

// Removes one matching pair, so a pair added twice needs two calls. The rest shift down and keep
// their order; an unknown pair is ignored.
void Node::RemoveDestroyObserver(DestroyObserver observer, void* context) {
  for (int i = 0; i < g_observerCount; ++i)
    if (g_observers[i].fn == observer && g_observers[i].context == context) {
      for (int j = i + 1; j < g_observerCount; ++j) g_observers[j - 1] = g_observers[j];
      --g_observerCount;
      return;
    }
}

}  // namespace eng
