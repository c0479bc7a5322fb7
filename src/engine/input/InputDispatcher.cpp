/*
 * Queues pointer, wheel and text events and, on Dispatch, turns them into calls on the components
 * under the pointer. A press runs from OnDown through OnMove to OnUp or Cancel, and the members
 * remember what it hit and which components took the press and the drag. Handlers may destroy
 * nodes, cancel the press or switch input off, so OnNodeDestroyed clears remembered nodes,
 * Handler::Get looks a component up again before use, and a change of press_ tells a running step
 * that its press is over.
 */
#include "engine/input/InputDispatcher.h"

#include <cmath>
#include <utility>

#include "engine/input/HitTester.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The deepest node that is `a` or one of its ancestors and also `b` or one of b's.
Node* CommonAncestor(Node* a, Node* b) {
  // Climbs from a, so the first match is the deepest; null when the two share no tree.
  for (Node* n = a; n; n = n->Parent())
    if (n == b || n->IsAncestorOf(*b)) return n;
  return nullptr;
}

bool IsSelfOrAncestor(const Node& node, const Node& of) { return &node == &of || node.IsAncestorOf(of); }

}  // namespace

InputDispatcher& InputDispatcher::Instance() {
  static InputDispatcher dispatcher;
  return dispatcher;
}

InputDispatcher::InputDispatcher() { Node::AddDestroyObserver(&InputDispatcher::OnNodeDestroyed, this); }

InputDispatcher::~InputDispatcher() { Node::RemoveDestroyObserver(&InputDispatcher::OnNodeDestroyed, this); }

// Runs for every destroyed node, so a remembered pointer is cleared before it can dangle. Any new
// member that holds a node needs a line here.
void InputDispatcher::OnNodeDestroyed(Node& node, void* self) {
  auto& d = *static_cast<InputDispatcher*>(self);
  if (d.hit_ == &node) d.hit_ = nullptr;
  if (d.down_.node == &node) d.down_ = {};
  if (d.drag_.node == &node) d.drag_ = {};
  if (d.focus_.node == &node) d.focus_ = {};
  if (d.bubbling_ == &node) d.bubbling_ = nullptr;
  if (d.overlay_ == &node) d.overlay_ = nullptr;
}

Component* InputDispatcher::Handler::Get() const {
  if (!node) return nullptr;
  // The stored pointer is only compared, never followed, until the node's own list confirms it: a
  // component removed by an earlier handler yields null.
  for (const auto& [type, c] : node->Components())
    if (c.get() == component) return component;
  return nullptr;
}

// --- queue ---------------------------------------------------------------------

void InputDispatcher::PointerDown(int pointerId, Vec2 position) {
  queue_.push_back({Kind::Down, pointerId, position, {}});
}

void InputDispatcher::PointerMove(int pointerId, Vec2 position) {
  queue_.push_back({Kind::Move, pointerId, position, {}});
}

void InputDispatcher::PointerUp(int pointerId, Vec2 position) {
  queue_.push_back({Kind::Up, pointerId, position, {}});
}

void InputDispatcher::Wheel(Vec2 position, Vec2 delta) {
  queue_.push_back({Kind::Wheel, 0, position, delta});
}

void InputDispatcher::TypeText(std::string text) {
  queue_.push_back({Kind::Text, 0, {}, {}, std::move(text)});
}

void InputDispatcher::SetFocus(Component* component) {
  focus_ = component ? Handler{&component->GetNode(), component} : Handler{};
}

void InputDispatcher::Dispatch() {
  // Events queued by handlers land in the other vector and wait for the next Dispatch, so the loop
  // never sees its own list grow.
  std::swap(queue_, dispatching_);
  for (size_t i = 0; i < dispatching_.size(); ++i) Handle(dispatching_[i]);
  dispatching_.clear();
}

void InputDispatcher::Handle(const Event& e) {
  // Asked again for each event: once a handler turns input off, the rest of the batch is dropped,
  // not kept for later.
  if (!TakesTaps()) return;
  switch (e.kind) {
    case Kind::Down:
      OnDown(e);
      break;
    case Kind::Move:
      OnMove(e);
      break;
    case Kind::Up:
      OnUp(e);
      break;
    case Kind::Wheel:
      OnWheel(e);
      break;
    case Kind::Text:
      OnText(e);
      break;
  }
}

Node* InputDispatcher::HitTest(Vec2 position) {
  // With an overlay set, a point that misses its subtree hits nothing, even if a node of the scene
  // lies there.
  if (const Node* overlay = Instance().overlay_) return HitTester::TopmostUnder(*overlay, position);
  return HitTester::Topmost(Scene::Current(), position);
}

void InputDispatcher::SetOverlay(Node* overlay) {
  if (overlay && overlay != overlay_) Cancel();  // a press begun under it belongs to the game
  overlay_ = overlay;
}

// --- events --------------------------------------------------------------------------

PointerEvent InputDispatcher::MakeEvent(Vec2 position, Vec2 delta) const {
  PointerEvent e;
  e.position = position;
  e.pressPosition = pressPosition_;
  e.delta = delta;
  e.hit = hit_;
  return e;
}

// Offers the event to each component from start up to the root until one takes it, by returning
// true or setting e.used, and returns that one. A null start gives an empty Handler.
InputDispatcher::Handler InputDispatcher::Bubble(Node* start, bool (Component::*method)(PointerEvent&),
                                                 PointerEvent& e) {
  for (Node* n = start; n; n = n->Parent()) {
    bubbling_ = n;
    // Index loop: a handler may add or remove components.
    for (size_t i = 0; i < n->Components().size(); ++i) {
      Component* c = n->Components()[i].second.get();
      const bool taken = (c->*method)(e) || e.used;
      // OnNodeDestroyed nulls bubbling_ when this node goes, so n must not be touched again, not
      // even to read its parent.
      if (bubbling_ != n) return {};  // the handler destroyed its own node
      if (taken) {
        bubbling_ = nullptr;
        return {n, c};
      }
    }
  }
  bubbling_ = nullptr;
  return {};
}

void InputDispatcher::OnDown(const Event& ev) {
  if (tracking_) return;  // one pointer at a time
  tracking_ = true;
  dragging_ = false;
  pointerId_ = ev.pointerId;
  // Kept locally to compare after each handler: Cancel and Reset both raise press_, and storing a
  // handler after that would revive a finished press.
  const uint64_t press = ++press_;
  pressPosition_ = lastPosition_ = ev.position;
  hit_ = HitTest(ev.position);
  down_ = drag_ = {};
  // Pressing outside the focused node's subtree, or on nothing, drops the focus. This comes before
  // the handlers, so one of them can take the focus for itself.
  if (focus_.node && !(hit_ && IsSelfOrAncestor(*focus_.node, *hit_))) focus_ = {};
  if (!hit_) return;

  PointerEvent e = MakeEvent(ev.position, {});
  const Handler drag = Bubble(hit_, &Component::OnInitializePotentialDrag, e);
  if (press_ != press) return;  // cancelled by the handler
  drag_ = drag;
  e = MakeEvent(ev.position, {});
  // Reads hit_ afresh, since the drag handlers may have destroyed that node; it is then null and
  // nobody is called.
  const Handler down = Bubble(hit_, &Component::OnPointerDown, e);
  if (press_ == press) down_ = down;
}

void InputDispatcher::OnMove(const Event& ev) {
  if (!tracking_ || ev.pointerId != pointerId_) return;
  const Vec2 delta = ev.position - lastPosition_;
  lastPosition_ = ev.position;
  const uint64_t press = press_;

  if (!dragging_) {
    Component* handler = drag_.Get();
    // The distance is measured from the press, not the last move, so slow drags add up. With a
    // threshold of 10, a pointer exactly 10 away is still a tap.
    if (!handler || Distance(ev.position, pressPosition_) <= dragThreshold) return;
    PointerEvent begin = MakeEvent(ev.position, delta);
    if (!handler->OnBeginDrag(begin)) {
      drag_ = {};  // it declined: this press stays a tap
      return;
    }
    if (press_ != press) return;
    dragging_ = true;
    // A drag is not a tap: the pressed button lets go and will not click.
    const Handler down = std::exchange(down_, {});
    if (Component* c = down.Get()) {
      PointerEvent up = MakeEvent(ev.position, delta);
      c->OnPointerUp(up);
    }
    // The move that starts a drag reports OnBeginDrag alone; OnDrag follows from the next move on.
    return;
  }
  if (Component* handler = drag_.Get()) {
    PointerEvent e = MakeEvent(ev.position, delta);
    handler->OnDrag(e);
  }
}

void InputDispatcher::OnUp(const Event& ev) {
  if (!tracking_ || ev.pointerId != pointerId_) return;
  PointerEvent e = MakeEvent(ev.position, ev.position - lastPosition_);
  // The press is over before anyone hears of it, so a handler may close the input
  // gate or rebuild the scene. The handlers stay in the members, which forget
  // nodes as they are destroyed, until the end.
  tracking_ = false;
  ++press_;
  const bool dragged = std::exchange(dragging_, false);
  // Remembered now because down_ is cleared if its node dies in OnPointerUp. The click is then
  // dropped instead of bubbling to some other node.
  const bool hadDownHandler = down_.node != nullptr;
  if (Component* c = down_.Get()) c->OnPointerUp(e);
  if (dragged) {
    if (Component* c = drag_.Get()) c->OnEndDrag(e);
  } else {
    // Tested after OnPointerUp, so it sees whatever that handler changed in the scene.
    Node* releaseHit = HitTest(ev.position);
    if (hadDownHandler) {
      Component* c = down_.Get();
      if (c && releaseHit && IsSelfOrAncestor(*down_.node, *releaseHit)) c->OnPointerClick(e);
    } else if (hit_ && releaseHit) {
      // Nobody took the press, so the click starts at the deepest node holding both points:
      // pressed on one child of a row and released on another, it goes to the row first.
      Bubble(CommonAncestor(hit_, releaseHit), &Component::OnPointerClick, e);
    }
  }
  ClearPress();
}

void InputDispatcher::OnWheel(const Event& ev) {
  Node* hit = HitTest(ev.position);
  if (!hit) return;
  // Built by hand because MakeEvent would fill in the press position and hit of a press that may
  // be under way.
  PointerEvent e;
  e.position = e.pressPosition = ev.position;
  e.delta = ev.delta;
  e.hit = hit;
  Bubble(hit, &Component::OnScroll, e);
}

void InputDispatcher::OnText(const Event& ev) {
  if (Component* c = focus_.Get()) c->OnTextInput(ev.text);
}

// --- switching --------------------------------------------------------------------------

InputBlock InputDispatcher::Block() {
  const bool wasEnabled = IsEnabled();
  InputBlock block(blocks_);
  if (wasEnabled) Cancel();  // handlers told of the cancel already see input off
  return block;
}

void InputDispatcher::Cancel() {
  if (!tracking_) return;
  PointerEvent e = MakeEvent(lastPosition_, {});
  // Ended before the handlers run, so a Cancel from inside one returns at once. The press gets its
  // OnPointerUp and OnEndDrag but no click.
  tracking_ = false;
  ++press_;
  const bool dragged = std::exchange(dragging_, false);
  if (Component* c = down_.Get()) c->OnPointerUp(e);
  if (dragged)
    if (Component* c = drag_.Get()) c->OnEndDrag(e);
  ClearPress();
}

void InputDispatcher::ClearPress() {
  hit_ = nullptr;
  down_ = drag_ = {};
}

// Forgets the press, the focus and the waiting events without calling any handler, unlike Cancel.
// Raising press_ also stops an OnDown or OnMove that is still running from storing its result.
void InputDispatcher::Reset() {
  queue_.clear();
  focus_ = {};
  tracking_ = dragging_ = false;
  ++press_;
  ClearPress();
}

}  // namespace eng
