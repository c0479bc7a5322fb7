#pragma once
// Layout rectangle of a node, relative to its parent's rectangle, as in a
// portrait canvas of 750 x 1334 reference units (y up, origin bottom-left).
//
// The anchors mark a region of the parent's rectangle (fractions of it). Our
// size is that region's size plus sizeDelta, so a stretched axis follows the
// parent and a pinned axis (min == max) has size sizeDelta. Our pivot sits at
// anchoredPosition from the anchor region's point that matches the pivot.
// Nothing is cached: everything is computed from the values on demand.
#include "engine/core/Math.h"
#include "engine/scene/Affine2.h"

namespace eng {

class Node;

class RectTransform {
 public:
  explicit RectTransform(Node& owner) : owner_(owner) {}
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;
  // Copies the layout values, not the owner.
  void CopyValuesFrom(const RectTransform& o);

  // Anchors are fractions of the parent's rectangle; pivot a fraction of our own.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};  // pivot's offset from the anchor reference point
  Vec2 sizeDelta{100, 100};     // size minus the anchors' span
  Vec2 localScale{1, 1};
  float localRotation = 0;  // degrees about the screen normal, counter-clockwise

  // Size of our rectangle once the parent's size is known.
  Vec2 Size() const;
  void SetSize(Vec2 size);  // changes sizeDelta so that Size() == size
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }

  // Fill the parent's rectangle, less the given margins.
  void StretchToParent(Insets margins = {});
  // Edges relative to the anchor region's edges (left/bottom and right/top).
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

  // Local position: our pivot relative to the parent's pivot, in parent units.
  // Moving it moves anchoredPosition by the same amount.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 p);

  // Our rectangle in our own local space (pivot at the origin).
  Rect LocalRect() const;
  // World (canvas) position of our pivot, and the world rectangle ignoring rotation.
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 p);
  Rect WorldRect() const;
  // Product of the scales down the tree.
  Vec2 LossyScale() const;
  // Sum of the rotations down the tree, degrees.
  float WorldRotation() const;

  // Our local space -> parent space, and local space -> canvas.
  Affine2 LocalMatrix() const;
  Affine2 WorldMatrix() const;
  Vec2 WorldToLocal(Vec2 world) const;
  // True when the canvas point lies in our rectangle (rotation and scale honoured).
  bool ContainsWorldPoint(Vec2 world) const;

  // The rectangle our anchors refer to, in the parent's local space. A node
  // without a parent lays out in the reference canvas, (0, 0) to (750, 1334).
  Rect ParentRect() const;

 private:
  Node& owner_;
};

}  // namespace eng
