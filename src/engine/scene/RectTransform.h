#pragma once
// Layout rectangle of a node, relative to its parent's rectangle, as in a
// portrait canvas of 750 x 1334 reference units (y up, origin bottom-left).
#include "engine/core/Math.h"

namespace eng {

class Node;

class RectTransform {
 public:
  explicit RectTransform(Node& owner) : owner_(owner) {}

  // Anchors are fractions of the parent's rectangle; pivot a fraction of our own.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};  // pivot's offset from the anchor reference point
  Vec2 sizeDelta{100, 100};     // size minus the anchors' span
  Vec2 localScale{1, 1};
  float localRotation = 0;      // degrees about the screen normal, counter-clockwise

  // Size of our rectangle once the parent's size is known.
  Vec2 Size() const;
  void SetSize(Vec2 size);  // changes sizeDelta so that Size() == size
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }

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

 private:
  Node& owner_;
};

}  // namespace eng
