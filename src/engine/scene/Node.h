#pragma once
// A named element of the scene tree. A parent owns its children; every other
// pointer to a node is non-owning. Children are drawn in order, the last on top.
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

class Node {
 public:
  explicit Node(std::string name);
  ~Node();  // destroys children first, then runs component OnDestroy hooks
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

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
  // Slash-separated names from the root ("GameCanvas/TitlePanel/startButton").
  std::string Path() const;
  Node* Root();

  // --- activity -----------------------------------------------------------
  void SetActive(bool active);
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;

  // --- layout -------------------------------------------------------------
  RectTransform& Rect() { return rect_; }
  const RectTransform& Rect() const { return rect_; }

  // --- components ---------------------------------------------------------
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(typeid(T), std::move(c));
    return raw;
  }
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
  void RemoveComponent(Component* component);
  const std::vector<std::pair<std::type_index, std::unique_ptr<Component>>>& Components() const {
    return components_;
  }

  // --- lifetime -----------------------------------------------------------
  // Destroy: removed at the end of the current frame. DestroyImmediate: now
  // (hooks run before it returns). Routines and tweens owned by the node die with it.
  void Destroy();
  void DestroyImmediate();
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Deep copy of this subtree (components that can be cloned), parentless.
  std::unique_ptr<Node> Clone() const;

  // Starts a routine owned by this node: it resumes once per frame and is
  // destroyed, never resumed again, when the node is destroyed.
  void StartRoutine(Routine routine, std::string debugName = {});

 private:
  void AttachComponent(std::type_index type, std::unique_ptr<Component> c);

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Component>>> components_;
  RectTransform rect_{*this};
  bool active_ = true;
  bool pendingDestroy_ = false;
};

}  // namespace eng
