/*
 * Moves a content node behind a viewport through its anchoredPosition, driven by drags, the wheel
 * and a per-frame glide. ComputeBounds brings view and content extents into one space, and Offset
 * turns them into the shift that closes a gap at an edge. Drag handlers place the content
 * directly, while Update samples the velocity that Glide uses up after release. A move made here
 * goes through FireValueChanged, which stores what it reported so that Update fires again just for
 * changes made elsewhere.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

constexpr float kStopSpeed = 1;  // units per second below which a glide ends
constexpr float kSettleDistance = 0.01f;
constexpr float kEdgeSlack = 0.001f;  // float noise at an edge is not an overshoot
constexpr float kUnitsPerNotch = 50;  // one wheel notch at scrollSensitivity 1
// Rounding to this grid shifts a value by at most 1/2048, about 0.0005, which stays under
// kEdgeSlack, so landing on it does not count as a new overshoot.
constexpr float kGrid = 1024;         // where springs come to rest (finer than kEdgeSlack)

// How far an overshoot of `over` units shows while dragging: less and less as it grows.
float RubberDelta(float over, float viewSize) {
  // A view without size would divide by zero, so over passes through. Otherwise the result
  // approaches viewSize without reaching it: in a view of 500, an overshoot of 100 shows as about
  // 49.5.
  if (viewSize <= 0) return over;
  const float shown = (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize;
  return over < 0 ? -shown : shown;
}

// Critically damped spring towards target (as in "Game Programming Gems 4", 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and falls towards 0 as dt grows, so a long frame lands near the target
  // instead of blowing up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {  // went past: stop on it
    output = target;
    velocity = 0;
  }
  return output;
}

float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Looked up by name on each call rather than cached, so no pointer is left dangling when the
// content is rebuilt; callers must handle null.
Node* ScrollView::Content() const { return GetNode().FindDescendant(contentName); }

Node* ScrollView::Viewport() const {
  if (viewportName.empty()) return &GetNode();
  Node* viewport = GetNode().FindDescendant(viewportName);
  return viewport ? viewport : &GetNode();
}

bool ScrollView::ComputeBounds(Bounds& b) const {
  const Node* content = Content();
  if (!content || !content->Parent()) return false;
  const Node& parent = *content->Parent();
  const RectTransform& ct = content->Rect();

  const Vec2 pos = ct.LocalPosition();
  const Rect local = ct.LocalRect();
  b.contentMin = pos + Vec2{local.x, local.y} * ct.localScale;
  b.contentMax = pos + Vec2{local.Right(), local.Top()} * ct.localScale;

  const Node* viewport = Viewport();
  if (viewport == &parent) {
    const Rect v = parent.Rect().LocalRect();
    b.viewMin = {v.x, v.y};
    b.viewMax = {v.Right(), v.Top()};
  } else {
    // The viewport's corners carried into the content's parent space.
    const Affine2 toParent = parent.Rect().WorldMatrix().Inverse() * viewport->Rect().WorldMatrix();
    const Rect v = viewport->Rect().LocalRect();
    const Vec2 corners[4] = {{v.x, v.y}, {v.Right(), v.y}, {v.x, v.Top()}, {v.Right(), v.Top()}};
    b.viewMin = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    b.viewMax = {-b.viewMin.x, -b.viewMin.y};
    for (Vec2 c : corners) {
      const Vec2 p = toParent.Apply(c);
      b.viewMin = {std::min(b.viewMin.x, p.x), std::min(b.viewMin.y, p.y)};
      b.viewMax = {std::max(b.viewMax.x, p.x), std::max(b.viewMax.y, p.y)};
    }
  }

  // A content smaller than the view behaves as if view-sized, placed by its pivot.
  for (int axis = 0; axis < 2; ++axis) {
    // With a view of 600 and a content of 200 pivoted at its top (p = 1), excess is 400 and all of
    // it is added below. Offset relies on the content being at least view-sized.
    const float excess = Axis(b.ViewSize(), axis) - Axis(b.ContentSize(), axis);
    if (excess <= 0) continue;
    const float p = Axis(ct.pivot, axis);
    Axis(b.contentMin, axis) -= excess * p;
    Axis(b.contentMax, axis) += excess * (1 - p);
  }
  return true;
}

Vec2 ScrollView::Offset(const Bounds& b, Vec2 delta) const {
  Vec2 offset;
  if (movement == Movement::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    // toMax is positive when the content's upper end, after the move, falls short of the view's;
    // toMin is negative when its lower end has come inside. A view of 0 to 100 over a content of
    // -200 to 90 gives toMax = 10, the shift that closes the gap.
    const float toMax = Axis(b.viewMax, axis) - (Axis(b.contentMax, axis) + Axis(delta, axis));
    const float toMin = Axis(b.viewMin, axis) - (Axis(b.contentMin, axis) + Axis(delta, axis));
    // A list keeps to its start: the top edge wins vertically, the left edge sideways.
    if (axis == 1)
      Axis(offset, axis) = toMax > kEdgeSlack ? toMax : toMin < -kEdgeSlack ? toMin : 0;
    else
      Axis(offset, axis) = toMin < -kEdgeSlack ? toMin : toMax > kEdgeSlack ? toMax : 0;
  }
  return offset;
}

Vec2 ScrollView::NormalizedPosition() const {
  Bounds b;
  if (!ComputeBounds(b)) return {0, 0};
  Vec2 n;
  for (int axis = 0; axis < 2; ++axis) {
    // A content of 1000 in a view of 400 hides 600; with the top edges aligned, past is also 600
    // and the result is 1. Nothing is clamped, so an overshoot reads below 0 or above 1.
    const float hidden = Axis(b.ContentSize(), axis) - Axis(b.ViewSize(), axis);
    const float past = Axis(b.viewMin, axis) - Axis(b.contentMin, axis);
    Axis(n, axis) = hidden <= 0.001f ? (past > 0.001f ? 1.0f : 0.0f) : past / hidden;
  }
  return n;
}

// Moves both axes whatever horizontal and vertical say, does not limit p, and leaves velocity_
// alone: a glide in progress goes on unless StopMovement is called.
void ScrollView::SetNormalizedPosition(Vec2 p) {
  Bounds b;
  Node* content = Content();
  if (!content || !ComputeBounds(b)) return;
  Vec2 pos = content->Rect().anchoredPosition;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = Axis(b.ContentSize(), axis) - Axis(b.ViewSize(), axis);
    const float wantMin = Axis(b.viewMin, axis) - Axis(p, axis) * hidden;
    Axis(pos, axis) += wantMin - Axis(b.contentMin, axis);
  }
  const Vec2 before = content->Rect().anchoredPosition;
  content->Rect().anchoredPosition = pos;
  if (pos != before) FireValueChanged();
}

void ScrollView::MoveContent(Vec2 target) {
  Node* content = Content();
  if (!content) return;
  Vec2& pos = content->Rect().anchoredPosition;
  if (!horizontal) target.x = pos.x;
  if (!vertical) target.y = pos.y;
  if (target == pos) return;
  pos = target;
  FireValueChanged();
}

Vec2 ScrollView::PointerInContentParent(Vec2 world) const {
  const Node* content = Content();
  return content && content->Parent() ? content->Parent()->Rect().WorldToLocal(world) : world;
}

void ScrollView::FireValueChanged() {
  Bounds b;
  if (ComputeBounds(b)) {
    // Recorded before the listeners run, so that Update does not report the same move twice and a
    // listener that moves the content again leaves the newer values in place.
    prevContentPos_ = Content()->Rect().anchoredPosition;
    prevContentSize_ = b.ContentSize();
    prevViewSize_ = b.ViewSize();
  }
  const Vec2 n = NormalizedPosition();
  // A listener may rebuild the list or close the screen: call a copy, then stop.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners)
    if (listener) listener(n);
}

int ScrollView::AddListener(std::function<void(Vec2)> onValueChanged) {
  const int id = nextId_++;
  listeners_.emplace_back(id, std::move(onValueChanged));
  return id;
}

void ScrollView::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void ScrollView::Glide(float dt) {
  Bounds b;
  Node* content = Content();
  if (!content || !ComputeBounds(b)) return;
  const Vec2 pos = content->Rect().anchoredPosition;
  const Vec2 offset = Offset(b, {});
  if (velocity_ == Vec2{} && offset == Vec2{}) return;
  Vec2 next = pos;
  for (int axis = 0; axis < 2; ++axis) {
    float& v = Axis(velocity_, axis);
    const float off = Axis(offset, axis);
    if (movement == Movement::Elastic && off != 0) {
      const float target = Axis(pos, axis) + off;
      float out = SmoothDamp(Axis(pos, axis), target, v, elasticity, dt);
      if (std::abs(out - target) < kSettleDistance) {
        // Land on a 1/1024 grid: the edge's position carries float noise from the
        // layout maths, and a list back at its top should read exactly 0.
        out = std::round(target * kGrid) / kGrid;
        v = 0;
      }
      if (std::abs(v) < kStopSpeed) v = 0;
      Axis(next, axis) = out;
    } else if (inertia) {
      // Raising to the power dt makes the decay independent of frame rate: at 0.135, a glide of
      // 1000 units per second is down to 135 after one second.
      v *= std::pow(decelerationRate, dt);
      if (std::abs(v) < kStopSpeed) v = 0;
      Axis(next, axis) += v * dt;
    } else {
      v = 0;
    }
  }
  // Clamped has no spring, so the step itself is cut back to the edge before it is applied.
  if (movement == Movement::Clamped) next += Offset(b, next - pos);
  MoveContent(next);
}

void ScrollView::Update() {
  const float dt = Time::UnscaledDeltaTime();
  Node* content = Content();
  if (!content) return;
  if (!dragging_ && dt > 0) Glide(dt);
  const Vec2 pos = content->Rect().anchoredPosition;
  if (dragging_ && inertia && dt > 0) {
    // A move of 10 units in a 0.02 s frame is 500 units per second; with t = 0.2, a velocity of 0
    // becomes 100. A finger held still before release lets the velocity die away.
    const Vec2 frameVelocity = (pos - lastFramePos_) * (1 / dt);
    const float t = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (frameVelocity - velocity_) * t;
  }
  lastFramePos_ = pos;
  // Moved or resized by someone else (a list that grew): tell the listeners.
  Bounds b;
  if (ComputeBounds(b) &&
      (pos != prevContentPos_ || b.ContentSize() != prevContentSize_ || b.ViewSize() != prevViewSize_))
    FireValueChanged();
  UpdateIndicator();
}

void ScrollView::UpdateIndicator() {
  Node* track = indicatorName.empty() ? nullptr : GetNode().FindDescendant(indicatorName);
  if (!track) return;
  const int axis = vertical ? 1 : 0;
  Bounds b;
  const bool scrollable =
      ComputeBounds(b) && Axis(b.ContentSize(), axis) - Axis(b.ViewSize(), axis) > kSettleDistance;
  if (track->ActiveSelf() != scrollable) track->SetActive(scrollable);
  if (!scrollable || track->Children().empty()) return;
  // The thumb is as long as the part in view, never shorter than the minimum.
  const float trackLength = Axis(track->Rect().Size(), axis);
  // A view of 400 over a content of 1000 gives 0.4 of the track; a track of 80 with a minimum of
  // 40 raises that to 0.5. At position 0.5 the anchors then run from 0.25 to 0.75.
  float length = Axis(b.ViewSize(), axis) / Axis(b.ContentSize(), axis);
  if (trackLength > 0) length = std::max(length, std::min(1.0f, indicatorMinLength / trackLength));
  const float at = std::clamp(Axis(NormalizedPosition(), axis), 0.0f, 1.0f);
  RectTransform& thumb = track->Children().front()->Rect();
  Axis(thumb.anchorMin, axis) = at * (1 - length);
  Axis(thumb.anchorMax, axis) = at * (1 - length) + length;
  Axis(thumb.sizeDelta, axis) = 0;
  Axis(thumb.anchoredPosition, axis) = 0;
}

bool ScrollView::OnInitializePotentialDrag(PointerEvent&) {
  StopMovement();
  return true;
}

bool ScrollView::OnBeginDrag(PointerEvent& e) {
  Node* content = Content();
  if (!content) return false;
  dragging_ = true;
  velocity_ = {};
  pointerStart_ = PointerInContentParent(e.position);
  contentStart_ = content->Rect().anchoredPosition;
  lastFramePos_ = contentStart_;
  return true;
}

bool ScrollView::OnDrag(PointerEvent& e) {
  Bounds b;
  Node* content = Content();
  if (!dragging_ || !content || !ComputeBounds(b)) return dragging_;
  const Vec2 pos = content->Rect().anchoredPosition;
  // Computed from the start of the drag rather than added up per event, so a finger that goes past
  // an edge and returns finds the content under it again.
  Vec2 next = contentStart_ + (PointerInContentParent(e.position) - pointerStart_);
  // The bounds were taken at the current position, so the step passed here is measured from pos
  // and not from contentStart_.
  const Vec2 offset = Offset(b, next - pos);
  next += offset;
  if (movement == Movement::Elastic) {
    // Let the content go past the edge, but ever more reluctantly.
    if (offset.x != 0) next.x -= RubberDelta(offset.x, b.ViewSize().x);
    if (offset.y != 0) next.y -= RubberDelta(offset.y, b.ViewSize().y);
  }
  MoveContent(next);
  return true;
}

bool ScrollView::OnEndDrag(PointerEvent&) {
  dragging_ = false;
  return true;
}

bool ScrollView::OnScroll(PointerEvent& e) {
  Bounds b;
  Node* content = Content();
  if (!content || !ComputeBounds(b)) return false;
  const Vec2 pos = content->Rect().anchoredPosition;
  // Wheel away from the user shows what lies above: the content goes down. A list
  // that scrolls one way only takes the wheel's larger movement for that way.
  Vec2 delta{e.delta.x, -e.delta.y};
  if (vertical && !horizontal) delta = {0, std::abs(delta.x) > std::abs(delta.y) ? delta.x : delta.y};
  if (horizontal && !vertical) delta = {std::abs(delta.y) > std::abs(delta.x) ? delta.y : delta.x, 0};
  Vec2 next = pos + delta * (scrollSensitivity * kUnitsPerNotch);
  // The whole correction is applied without a rubber part, so the wheel stops at the edge in
  // Elastic mode too.
  next += Offset(b, next - pos);
  StopMovement();
  MoveContent(next);
  return true;
}

// Copies the settings; listeners, velocity and drag state start fresh. A new setting has to be
// added here, or clones fall back to its default.
std::unique_ptr<Component> ScrollView::Clone() const {
  auto copy = std::make_unique<ScrollView>();
  copy->contentName = contentName;
  copy->viewportName = viewportName;
  copy->horizontal = horizontal;
  copy->vertical = vertical;
  copy->movement = movement;
  copy->elasticity = elasticity;
  copy->inertia = inertia;
  copy->decelerationRate = decelerationRate;
  copy->scrollSensitivity = scrollSensitivity;
  copy->indicatorName = indicatorName;
  copy->indicatorMinLength = indicatorMinLength;
  return copy;
}

}  // namespace eng
