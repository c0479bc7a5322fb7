#pragma once
// A viewport over a larger content node, dragged by the pointer, with inertia
// and an elastic edge. Normalised position: (0..1, 0..1), y = 1 at the top.
//
// The content is moved through its anchoredPosition, in its parent's units. A
// content smaller than the viewport counts as the viewport's size, placed by its
// pivot (a list pivoted at its top stays at the top). Scrolling physics run on the
// real clock, so a list feels the same at any game speed.
//
// A descendant named `indicatorName` is the scroll bar: shown only while the content
// is larger than the view, it is the track, and its first child the thumb, which
// the scroll view stretches along the track (through its anchors on the scrolling
// axis, vertical when `vertical`) to show how much of the content is in view and
// where. The track's place, thickness and colours are the template's
// (Prefabs/ScrollIndicator).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class ScrollView : public Component {
 public:
  enum class Movement { Elastic, Clamped, Unrestricted };

  std::string contentName = "Content";    // descendants found by name, first in draw order
  std::string viewportName = "Viewport";  // empty (or not found): the node itself is the viewport
  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;  // seconds an overshoot takes to spring back (smoothing time)
  bool inertia = true;
  float decelerationRate = 0.135f;                // velocity kept per second
  float scrollSensitivity = 1;                    // wheel speed: 50 canvas units per notch at 1
  std::string indicatorName = "ScrollIndicator";  // the scroll bar's track; none found: no bar
  float indicatorMinLength = 40;                  // the thumb never gets shorter (canvas units)

  Node* Content() const;
  Node* Viewport() const;
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);  // fires the listeners when it moves
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  // Listeners get the normalised position whenever the content moves or the
  // content or viewport changes size.
  int AddListener(std::function<void(Vec2)> onValueChanged);
  void RemoveListener(int id);

  void Update() override;
  // A finger that lands on a gliding list stops it.
  bool OnInitializePotentialDrag(PointerEvent& e) override;
  bool OnBeginDrag(PointerEvent& e) override;
  bool OnDrag(PointerEvent& e) override;
  bool OnEndDrag(PointerEvent& e) override;
  bool OnScroll(PointerEvent& e) override;
  std::unique_ptr<Component> Clone() const override;

 private:
  // Content and view extents in the content's parent space.
  struct Bounds {
    Vec2 viewMin, viewMax, contentMin, contentMax;
    Vec2 ViewSize() const { return viewMax - viewMin; }
    Vec2 ContentSize() const { return contentMax - contentMin; }
  };
  bool ComputeBounds(Bounds& b) const;
  Vec2 Offset(const Bounds& b, Vec2 delta) const;  // what brings the content back in bounds
  Vec2 PointerInContentParent(Vec2 world) const;
  void MoveContent(Vec2 anchoredPosition);  // enabled axes only; fires on change
  void Glide(float dt);
  void FireValueChanged();
  void UpdateIndicator();

  std::vector<std::pair<int, std::function<void(Vec2)>>> listeners_;
  int nextId_ = 1;
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_, contentStart_;                      // at the start of a drag
  Vec2 lastFramePos_;                                     // content position one frame ago (drag velocity)
  Vec2 prevContentPos_, prevContentSize_, prevViewSize_;  // as last reported to listeners
};

}  // namespace eng
