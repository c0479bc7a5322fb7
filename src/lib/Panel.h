#pragma once
// What every screen of the game shares: it is a component on the root node of a
// copy of its layout template ("Prefabs/<ClassName>"), binds its fields to named
// child nodes once as it is made (NodeBinding: a missing node is logged and stood
// in for), and is destroyed when it closes. A routine waits for that with
// `co_await panel->Closed();`.
//
// A field bound to a node is declared with the node's name, the one place the
// screen writes it: `Bound<eng::Text> titleText{this, "titleText"};` (a component
// of the node, or `Bound<eng::Node>` for the node itself). Every such field is bound
// before Init runs and then reads as a pointer to what it names.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "lib/NodeBinding.h"

class Panel;

// What Bound<C> is to its panel: a field to bind by name before Init.
class BoundField {
 public:
  virtual void BindIn(NodeBinding& binding) = 0;

 protected:
  ~BoundField() = default;
};

class Panel : public eng::Component {
 public:
  // Binds every Bound field of the panel; the panel's maker calls it before Init.
  void BindFields();
  virtual void Init() {}
  // Destroys the panel's node at the end of the current frame.
  virtual void Destroy();

  // Runs when the panel's node is destroyed (end of frame, or at once when a new
  // panel of the same class replaces it). Overrides call the base.
  virtual void OnDestroyed() {}
  void OnDestroy() final;

  // Completes once the panel's node is destroyed, after OnDestroyed: closed,
  // replaced, or gone with its parent. Hold the handle, not the panel: awaiting
  // it stays safe after the panel is gone.
  eng::Completion<> Closed() const;

  // Makes a copy of "Prefabs/<className>" under `parent` (the host's game canvas
  // when null, the scene root without one: PanelHost), keeping its local layout,
  // and names its root after the class. A missing template gives an empty root, logged.
  static eng::Node& Instantiate(std::string_view className, eng::Node* parent);

 protected:
  template <class C>
  C* Bind(std::string_view name) {
    return Binding().Get<C>(name);
  }
  eng::Node& BindNode(std::string_view name) { return Binding().Node(name); }
  template <class C>
  C* BindRoot() {
    return Binding().Root<C>();
  }

 private:
  template <class C>
  friend class Bound;
  NodeBinding Binding() { return NodeBinding(GetNode(), "Prefabs/" + GetNode().Name()); }

  std::vector<BoundField*> boundFields_;  // in declaration order

  // Made by the first Closed(), named after the panel for Scheduler::DebugDump.
  mutable std::optional<eng::Completion<>> closed;
};

// A panel's field bound to the node `name` of its template (C: a component of that
// node, or eng::Node for the node itself). It reads as a C*: null until bound.
template <class C>
class Bound final : public BoundField {
 public:
  Bound(Panel* owner, std::string_view name) : name_(name) { owner->boundFields_.push_back(this); }
  // A copy is a plain reference to the same target, bound to nothing itself.
  Bound(const Bound& other) : BoundField(), name_(other.name_), target_(other.target_) {}
  Bound& operator=(const Bound&) = delete;

  void BindIn(NodeBinding& binding) override {
    if constexpr (std::is_same_v<C, eng::Node>)
      target_ = &binding.Node(name_);
    else
      target_ = binding.Get<C>(name_);
  }

  C* get() const { return target_; }
  operator C*() const { return target_; }
  C* operator->() const { return target_; }
  C& operator*() const { return *target_; }

 private:
  std::string_view name_;
  C* target_ = nullptr;
};

// One panel of class T at a time, on the base B (Panel for simple screens,
// WindowPanelBase for windows): T::Instance names the one on screen, and
// CreateInstance replaces it. T declares `static constexpr std::string_view kClassName`.
template <class T, class B>
class SingleInstancePanel : public B {
 public:
  // The panel of class T now on screen, or null.
  static inline T* Instance = nullptr;

  // Destroys the panel of class T on screen at once (its destruction hook runs
  // now), copies "Prefabs/<T>" under `parent`, stores it in Instance and calls Init.
  static T* CreateInstance(eng::Node* parent = nullptr) {
    if (Instance) Instance->GetNode().DestroyImmediate();
    T* panel = Panel::Instantiate(T::kClassName, parent).template AddComponent<T>();
    Instance = panel;
    panel->BindFields();
    panel->Init();
    return panel;
  }

  void OnDestroyed() override {
    B::OnDestroyed();
    if (Instance == this) Instance = nullptr;
  }
};
