#pragma once
// A component adds data or behaviour to a node. A node holds at most one
// component of each concrete type and owns it.
#include <memory>

#include "engine/core/Math.h"

namespace eng {

class Node;

// One pointer event as the dispatcher hands it to handlers.
struct PointerEvent {
  Vec2 position;             // canvas units
  Vec2 pressPosition;        // where the press started
  Vec2 delta;                // movement since the previous event (drags)
  Node* hit = nullptr;       // topmost tap target under the pointer at press time
  bool used = false;         // a handler sets it to stop the event bubbling further
};

class Component {
 public:
  virtual ~Component() = default;
  Node& GetNode() const { return *node_; }

  // Deep copy for instantiating templates; behaviours that cannot be copied return null.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  // Called once per frame while the node is active in the hierarchy, in tree order.
  virtual void Update() {}
  // Called once, before the first Update, while active.
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Destruction hook: runs when the node is destroyed (at the end of the frame, or at once).
  virtual void OnDestroy() {}

  // Pointer handlers. Events bubble from the hit node up to the first ancestor that
  // reports handling them (returns true).
  virtual bool OnPointerDown(PointerEvent&) { return false; }
  virtual bool OnPointerUp(PointerEvent&) { return false; }
  virtual bool OnPointerClick(PointerEvent&) { return false; }
  virtual bool OnBeginDrag(PointerEvent&) { return false; }
  virtual bool OnDrag(PointerEvent&) { return false; }
  virtual bool OnEndDrag(PointerEvent&) { return false; }

  bool started = false;  // set by the scene once Start has run

 private:
  friend class Node;
  Node* node_ = nullptr;
};

}  // namespace eng
