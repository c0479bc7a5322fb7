#pragma once
// Turns pointer presses, moves and releases (canvas units; the app converts
// window pixels, touch and mouse alike) into taps and drags on the scene.
//
// Events are queued and handed out once per frame by Dispatch (frame step 2):
//  - press: the topmost tap target under the pointer is "the hit" (HitTester).
//    OnInitializePotentialDrag, then OnPointerDown, bubble from the hit up to
//    the first component that takes them (returns true).
//  - move: past dragThreshold units from the press, the component that took
//    OnInitializePotentialDrag (a scroll view) gets OnBeginDrag; if it takes it,
//    the press is cancelled as a tap (the pressed button is released) and every
//    further move goes to it as OnDrag.
//  - release: the press's handler gets OnPointerUp. Without a drag, a click
//    follows when the release lands on that handler's node or below it; when
//    nothing took the press, OnPointerClick bubbles from the nearest node that
//    holds both the press's and the release's hits. A drag ends with OnEndDrag.
//  Every event carries the press-time hit in PointerEvent::hit.
// Only one pointer is followed (no multi-touch): others are ignored until it lifts.
//  - typed text: goes to the component holding the keyboard focus (a text field
//    takes it when tapped, SetFocus) as OnTextInput; "\b" deletes one character
//    and "\n" ends the editing. A press on anything outside the focused node lets
//    the focus go, as tapping beside a phone's keyboard does.
// Input is off while any InputBlock taken by Block() lives: the first block
// cancels the press in progress (released, no click), and everything is dropped
// until the last one is released.
// An overlay (SetOverlay) is a view of its own above the game, as a native video
// ad is: while one is set, presses are hit-tested within it alone and reach it
// whatever blocks the game holds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputBlock.h"

namespace eng {

class Component;
class Node;
struct PointerEvent;

class InputDispatcher {
 public:
  static InputDispatcher& Instance();
  InputDispatcher();
  ~InputDispatcher();
  InputDispatcher(const InputDispatcher&) = delete;
  InputDispatcher& operator=(const InputDispatcher&) = delete;

  // Movement (canvas units) after which a press becomes a drag.
  float dragThreshold = 10;

  void PointerDown(int pointerId, Vec2 position);
  void PointerMove(int pointerId, Vec2 position);
  void PointerUp(int pointerId, Vec2 position);
  // Mouse wheel, `delta` in notches (y > 0: away from the user): OnScroll bubbles
  // from the hit under `position`.
  void Wheel(Vec2 position, Vec2 delta);
  // Text typed on the keyboard (UTF-8), queued like the pointer events.
  void TypeText(std::string text);

  // The component that typed text goes to; null lets the focus go.
  void SetFocus(Component* component);
  Component* Focused() const { return focus_.Get(); }

  // Hands out the queued events, in order. Events queued meanwhile wait for the next frame.
  void Dispatch();

  // Switches input off until the returned block (and every other) is released.
  [[nodiscard]] InputBlock Block();
  bool IsEnabled() const { return *blocks_ == 0; }
  int NbBlocks() const { return *blocks_; }

  // The overlay taking taps now (null: none); it is forgotten when its node goes.
  void SetOverlay(Node* overlay);
  Node* Overlay() const { return overlay_; }
  // Whether a press would reach anything: no block is held, or an overlay is up.
  bool TakesTaps() const { return IsEnabled() || overlay_; }

  bool IsPressing() const { return tracking_; }
  // What the press in progress hit (the browser test reads it); null when none.
  Node* PressedHit() const { return tracking_ ? hit_ : nullptr; }
  bool IsDragging() const { return tracking_ && dragging_; }
  // The topmost tap target under a canvas point in the current scene (within the
  // overlay while one is up).
  static Node* HitTest(Vec2 position);

  // Forgets queued events and the press in progress, telling no one (a new scene).
  void Reset();

 private:
  enum class Kind : uint8_t { Down, Move, Up, Wheel, Text };
  struct Event {
    Kind kind;
    int pointerId;
    Vec2 position;
    Vec2 delta;
    std::string text = {};  // typed text
  };
  // A component that took an event, and its node (whose destruction we hear of).
  struct Handler {
    Node* node = nullptr;
    Component* component = nullptr;
    Component* Get() const;  // null once the node or the component is gone
  };

  void Handle(const Event& e);
  void OnDown(const Event& e);
  void OnMove(const Event& e);
  void OnUp(const Event& e);
  void OnWheel(const Event& e);
  void OnText(const Event& e);
  void Cancel();
  void ClearPress();
  PointerEvent MakeEvent(Vec2 position, Vec2 delta) const;
  // Calls `method` on components from `start` upwards until one returns true.
  Handler Bubble(Node* start, bool (Component::*method)(PointerEvent&), PointerEvent& e);
  static void OnNodeDestroyed(Node& node, void* self);

  std::vector<Event> queue_, dispatching_;
  std::shared_ptr<int> blocks_ = std::make_shared<int>(0);
  bool tracking_ = false;
  bool dragging_ = false;
  int pointerId_ = 0;
  uint64_t press_ = 0;  // bumped by every new press and cancel: callbacks can end a press
  Vec2 pressPosition_, lastPosition_;
  Node* hit_ = nullptr;
  Handler down_, drag_;
  Handler focus_;
  Node* bubbling_ = nullptr;  // the node whose handlers run now (cleared if it dies)
  Node* overlay_ = nullptr;   // SetOverlay's view, if any
};

}  // namespace eng
