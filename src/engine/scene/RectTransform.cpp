/*
 * Works out a node's rectangle, position and matrices from its anchors, pivot, offsets, scale and
 * rotation. ParentRect is the base: Size and LocalPosition build on it, LocalRect and LocalMatrix
 * on those, and the world methods climb the parent chain. A change in an ancestor therefore shows
 * in the next call, at the price of a walk upwards for each query. The setters solve the same
 * formulas backwards.
 */
#include "engine/scene/RectTransform.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

void RectTransform::CopyValuesFrom(const RectTransform& o) {
  anchorMin = o.anchorMin;
  anchorMax = o.anchorMax;
  pivot = o.pivot;
  anchoredPosition = o.anchoredPosition;
  sizeDelta = o.sizeDelta;
  localScale = o.localScale;
  localRotation = o.localRotation;
}

// In the parent's local space the origin is its pivot, so a centred parent of 200 x 100 gives
// {-100, -50, 200, 100}.
Rect RectTransform::ParentRect() const {
  if (const Node* parent = owner_.Parent()) return parent->Rect().LocalRect();
  return {0, 0, Scene::kWidth, Scene::kHeight};
}

Vec2 RectTransform::Size() const {
  const Rect p = ParentRect();
  return {(anchorMax.x - anchorMin.x) * p.width + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * p.height + sizeDelta.y};
}

// The anchors and the pivot's position stay put, so the rectangle grows or shrinks around the
// pivot.
void RectTransform::SetSize(Vec2 size) {
  const Rect p = ParentRect();
  sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * p.width,
               size.y - (anchorMax.y - anchorMin.y) * p.height};
}

void RectTransform::StretchToParent(Insets margins) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsets({margins.left, margins.bottom}, {-margins.right, -margins.top});
}

Vec2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vec2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  // Must come before the position, which uses the new sizeDelta. On one axis, offsets 10 and -30
  // with pivot 0.5 give sizeDelta -40 and position 10 - 20 = -10.
  sizeDelta = offsetMax - offsetMin;
  anchoredPosition = offsetMin + sizeDelta * pivot;
}

Vec2 RectTransform::LocalPosition() const {
  const Rect p = ParentRect();
  const Vec2 regionMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  const Vec2 regionMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  return Lerp(regionMin, regionMax, pivot) + anchoredPosition;
}

// The anchor term of LocalPosition does not depend on anchoredPosition, so adding the difference
// lands exactly on `p`, up to float rounding.
void RectTransform::SetLocalPosition(Vec2 p) { anchoredPosition += p - LocalPosition(); }

Rect RectTransform::LocalRect() const {
  const Vec2 s = Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Affine2 RectTransform::LocalMatrix() const {
  return Affine2::FromTrs(LocalPosition(), localRotation, localScale);
}

Affine2 RectTransform::WorldMatrix() const {
  const Node* parent = owner_.Parent();
  const Affine2 local = LocalMatrix();
  return parent ? parent->Rect().WorldMatrix() * local : local;
}

Vec2 RectTransform::WorldPosition() const {
  const Node* parent = owner_.Parent();
  const Vec2 local = LocalPosition();
  // The parent's matrix is enough: our own scale and rotation turn about the pivot and do not move
  // it.
  return parent ? parent->Rect().WorldMatrix().Apply(local) : local;
}

void RectTransform::SetWorldPosition(Vec2 p) {
  const Node* parent = owner_.Parent();
  SetLocalPosition(parent ? parent->Rect().WorldMatrix().Inverse().Apply(p) : p);
}

Rect RectTransform::WorldRect() const {
  const Vec2 scale = LossyScale();
  const Vec2 origin = WorldPosition();
  const Rect local = LocalRect();
  const float x0 = origin.x + local.x * scale.x, x1 = origin.x + local.Right() * scale.x;
  const float y0 = origin.y + local.y * scale.y, y1 = origin.y + local.Top() * scale.y;
  // A negative scale swaps the edges: local 0..100 at scale -1 gives x0 = 0 and x1 = -100,
  // returned as x = -100 with width 100.
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Vec2 RectTransform::LossyScale() const {
  Vec2 s = localScale;
  for (const Node* n = owner_.Parent(); n; n = n->Parent()) s = s * n->Rect().localScale;
  return s;
}

float RectTransform::WorldRotation() const {
  float r = localRotation;
  for (const Node* n = owner_.Parent(); n; n = n->Parent()) r += n->Rect().localRotation;
  return r;
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  const Affine2 m = WorldMatrix();
  // The invertibility test comes first, so a node scaled to zero contains no point.
  return m.Invertible() && LocalRect().Contains(m.Inverse().Apply(world));
}

}  // namespace eng
