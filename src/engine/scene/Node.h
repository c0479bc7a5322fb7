#pragma once
// A named element of the scene tree. A parent owns its children; every other
// pointer to a node is non-owning. Children are drawn in order, the last on top.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace eng {

class Routine;
using RoutineId = uint64_t;  // as in Routine.h

class Node {
 public:
  explicit Node(std::string name);
  ~Node();  // destroys children first, then runs component OnDestroy hooks
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Nodes alive now, in every scene and outside any: a screen that leaves nodes
  // behind shows as a count that grows from one visit to the next.
  static size_t LiveCount() { return liveCount_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- tree -------------------------------------------------------------
  Node* Parent() const { return parent_; }
  Node* AddChild(std::unique_ptr<Node> child);  // appended last: drawn on top
  Node* CreateChild(std::string name);
  // Moves this node under a new parent (appended last). keepWorldPosition keeps
  // where it appears on screen; otherwise its local layout is kept.
  void SetParent(Node* newParent, bool keepWorldPosition = false);
  std::unique_ptr<Node> DetachFromParent();
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();   // bring to front
  void SetAsFirstSibling();  // send to back
  // "a/b/c": a chain of child names below this node; null when any link is missing.
  Node* FindChild(std::string_view path) const;
  // Depth-first, in draw order: the first descendant with this name.
  Node* FindDescendant(std::string_view name) const;
  // Slash-separated names from the top, the scene's own root left out
  // ("GameCanvas/TitlePanel/startButton"): the path Scene::Find takes.
  std::string Path() const;
  Node* Root();

  // --- activity -----------------------------------------------------------
  void SetActive(bool active);
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  // Active in the hierarchy and under one of the scene's roots: its components run.
  bool IsLive() const;
  // True for the scene's own root nodes (not drawn as content; not part of paths).
  bool IsSceneRoot() const { return sceneRoot_; }
  bool IsAncestorOf(const Node& other) const;  // strict: a node is not its own ancestor

  // --- layout -------------------------------------------------------------
  RectTransform& Rect() { return rect_; }
  const RectTransform& Rect() const { return rect_; }

  // --- components ---------------------------------------------------------
  // A node holds one component per concrete type: adding a second one of the
  // same type returns the one already there (the new one is dropped).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AttachComponent(typeid(T), std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Attaches an already made component (a copy from a template); returns what is now on the node.
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* Get() const {
    for (const auto& [type, c] : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetInParents() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->Get<T>()) return t;
    return nullptr;
  }
  // Runs the component's OnDisable (if enabled) and OnDestroy, then deletes it.
  void RemoveComponent(Component* component);
  const std::vector<std::pair<std::type_index, std::unique_ptr<Component>>>& Components() const {
    return components_;
  }

  // --- lifetime -----------------------------------------------------------
  // Destroy: removed at the end of the current frame. DestroyImmediate: now
  // (hooks run before it returns). Routines and tweens owned by the node die with it.
  // A node without a parent is owned by whoever holds it: Destroy and
  // DestroyImmediate refuse it (logged) and its owner deletes it.
  void Destroy();
  void DestroyImmediate();
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Called for every node as it is deleted, after its hooks. Systems that keep plain
  // pointers to nodes across frames (the input dispatcher) forget them here. Up to
  // kMaxDestroyObservers observers at a time.
  using DestroyObserver = void (*)(Node& node, void* context);
  static constexpr int kMaxDestroyObservers = 8;
  static bool AddDestroyObserver(DestroyObserver observer, void* context);
  static void RemoveDestroyObserver(DestroyObserver observer, void* context);

  // Marks a tree kept only to be copied (a parsed template): deleting it runs no
  // hooks. Its copies are ordinary nodes.
  void MarkAsTemplate();

  // Deep copy of this subtree (components that can be cloned), parentless.
  std::unique_ptr<Node> Clone() const;

  // Starts a routine owned by this node: it resumes once per frame and is
  // destroyed, never resumed again, when the node is destroyed. The id stops it
  // earlier (Scheduler::Stop).
  RoutineId StartRoutine(Routine routine, std::string debugName = {});

 private:
  static inline size_t liveCount_ = 0;
  friend class Scene;
  Component* AttachComponent(std::type_index type, std::unique_ptr<Component> c);
  void RefreshLive(bool parentLive);
  void RunDestroyHooks();
  std::unique_ptr<Node> ReleaseChild(Node& child, bool refresh = true);
  void AppendChild(std::unique_ptr<Node> child);

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Component>>> components_;
  RectTransform rect_{*this};
  bool active_ = true;
  bool pendingDestroy_ = false;
  bool sceneRoot_ = false;
  bool hooksRun_ = false;
};

}  // namespace eng
