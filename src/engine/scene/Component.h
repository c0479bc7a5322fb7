#pragma once
// A component adds data or behaviour to a node. A node holds at most one
// component of each concrete type and owns it.
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class Node;

// One pointer event as the dispatcher hands it to handlers.
struct PointerEvent {
  Vec2 position;        // canvas units
  Vec2 pressPosition;   // where the press started
  Vec2 delta;           // movement since the previous event (drags)
  Node* hit = nullptr;  // topmost tap target under the pointer at press time
  bool used = false;    // a handler sets it to stop the event bubbling further
};

class Component {
 public:
  virtual ~Component() = default;
  Node& GetNode() const { return *node_; }
  bool IsAttached() const { return node_ != nullptr; }

  // Deep copy for instantiating templates; behaviours that cannot be copied return null.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  // Called once per frame while the node is active in a scene's tree, in tree order.
  virtual void Update() {}
  // Called once, before the first Update, while active.
  virtual void Start() {}
  // OnEnable runs when the node becomes active in a scene's tree (added to it,
  // activated, or the component added there); OnDisable when it stops being so
  // (deactivated, detached, destroyed). A tree that is not under a scene root
  // (a template, a detached branch) gets neither.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Destruction hook: runs when the node is destroyed (at the end of the frame, or at
  // once), after OnDisable; descendants' hooks run before their ancestors'.
  virtual void OnDestroy() {}

  // Pointer handlers (InputDispatcher.h). Down, click, potential-drag and wheel
  // events bubble from the hit node up to the first component that takes them
  // (returns true); the release goes to the one that took the press, and drags to
  // the one that took the potential drag.
  virtual bool OnPointerDown(PointerEvent&) { return false; }
  virtual bool OnPointerUp(PointerEvent&) { return false; }
  virtual bool OnPointerClick(PointerEvent&) { return false; }
  // Sent at press time to the nearest handler of drags (a scroll view stops gliding
  // under the finger) even when a button below takes the press itself.
  virtual bool OnInitializePotentialDrag(PointerEvent&) { return false; }
  virtual bool OnBeginDrag(PointerEvent&) { return false; }
  virtual bool OnDrag(PointerEvent&) { return false; }
  virtual bool OnEndDrag(PointerEvent&) { return false; }
  // Mouse wheel: delta is the wheel's movement in notches (y > 0: away from the user).
  virtual bool OnScroll(PointerEvent&) { return false; }
  // Typed text, for the component holding the keyboard focus (InputDispatcher::SetFocus):
  // UTF-8, "\b" deletes one character, "\n" ends the editing.
  virtual void OnTextInput(std::string_view) {}

  bool started = false;  // set by the scene once Start has run
  // True between OnEnable and OnDisable: the node is active in a scene's tree.
  bool IsEnabledInScene() const { return enabled_; }

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = false;
};

}  // namespace eng
