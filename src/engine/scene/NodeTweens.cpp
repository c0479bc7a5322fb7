/*
 * Builds tweens that read and write one property of a node's rectangle or of a component through a
 * getter and a setter handed to the Tween factories. Each setter-based function captures a raw
 * pointer to the object it animates, while the node goes along as the tween's target, which ties
 * the pointer's use to the node's life. Moves other than DoAnchorPos pass through RectTransform's
 * position methods, which turn world or parent coordinates into anchoredPosition; scale and
 * rotation write their fields directly.
 */
#include "engine/scene/NodeTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"

namespace eng {
namespace {

// Colours hold alpha in 8 bits; a fade works in 0..1 and writes the nearest step.
float Alpha01(const Color& c) { return static_cast<float>(c.a) / 255.0f; }
// Clamps before scaling, so a value beyond 0..1 cannot wrap in the 8-bit cast: 1.2 gives 255,
// where 306 would wrap to 50. Rounding goes to the nearest step, so 0.5 (127.5) becomes 128.
void SetAlpha01(Color& c, float alpha) {
  c.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Tween DoMove(Node& node, Vec2 world, float duration, bool snapping) {
  // The lambdas outlive this call, so they copy this pointer; capturing the local variable by
  // reference would leave them with a dangling reference.
  RectTransform* rect = &node.Rect();
  return Tween::To(
             &node, [rect] { return rect->WorldPosition(); }, [rect](Vec2 p) { rect->SetWorldPosition(p); },
             world, duration)
      .SetSnapping(snapping);
}

// The end point is relative to the parent, so a parent that moves meanwhile carries the node
// along. DoMove aims at a fixed canvas point instead, because its setter goes back through the
// parent's current matrix at each write.
Tween DoLocalMove(Node& node, Vec2 local, float duration, bool snapping) {
  RectTransform* rect = &node.Rect();
  return Tween::To(
             &node, [rect] { return rect->LocalPosition(); }, [rect](Vec2 p) { rect->SetLocalPosition(p); },
             local, duration)
      .SetSnapping(snapping);
}

Tween DoLocalMoveX(Node& node, float x, float duration, bool snapping) {
  RectTransform* rect = &node.Rect();
  return Tween::To(
             &node, [rect] { return rect->LocalPosition().x; },
             [rect](float v) {
               // Reads y afresh at each write, so a DoLocalMoveY running on the same node keeps
               // its progress: with v = 30 and y now at 12, this writes {30, 12}.
               rect->SetLocalPosition({v, rect->LocalPosition().y});
             },
             x, duration)
      .SetSnapping(snapping);
}

Tween DoLocalMoveY(Node& node, float y, float duration, bool snapping) {
  RectTransform* rect = &node.Rect();
  return Tween::To(
             &node, [rect] { return rect->LocalPosition().y; },
             [rect](float v) {
               // The mirror case: x is taken from the node's current position, not from where the
               // tween began.
               rect->SetLocalPosition({rect->LocalPosition().x, v});
             },
             y, duration)
      .SetSnapping(snapping);
}

// Animates the offset from the anchors, so the end point follows the parent's size: with both
// anchors at (1, 1), a target of (-20, -20) puts the pivot 20 units in from the parent's top right
// corner, however large the parent is.
Tween DoAnchorPos(Node& node, Vec2 anchoredPosition, float duration, bool snapping) {
  RectTransform* rect = &node.Rect();
  return Tween::To(
             &node, [rect] { return rect->anchoredPosition; }, [rect](Vec2 p) { rect->anchoredPosition = p; },
             anchoredPosition, duration)
      .SetSnapping(snapping);
}

// `worldBy` is an offset along the canvas axes, not a destination. Under a parent scaled by 2, a
// world step of 10 changes anchoredPosition by 5.
Tween DoBlendableMoveBy(Node& node, Vec2 worldBy, float duration, bool snapping) {
  RectTransform* rect = &node.Rect();
  return Tween::BlendBy(
             &node, [rect] { return rect->WorldPosition(); }, [rect](Vec2 p) { rect->SetWorldPosition(p); },
             worldBy, duration)
      .SetSnapping(snapping);
}

// Here the offset is in parent units: under the same doubled parent, a step of 10 changes
// anchoredPosition by 10 and shows as 20 on the canvas.
Tween DoBlendableLocalMoveBy(Node& node, Vec2 localBy, float duration, bool snapping) {
  RectTransform* rect = &node.Rect();
  return Tween::BlendBy(
             &node, [rect] { return rect->LocalPosition(); }, [rect](Vec2 p) { rect->SetLocalPosition(p); },
             localBy, duration)
      .SetSnapping(snapping);
}

Tween DoJump(Node& node, Vec2 world, float height, int jumps, float duration, bool snapping) {
  RectTransform* rect = &node.Rect();
  return Tween::Jump(
             &node, [rect] { return rect->WorldPosition(); }, [rect](Vec2 p) { rect->SetWorldPosition(p); },
             world, height, jumps, duration)
      .SetSnapping(snapping);
}

// The group's alpha is a float, so it is stored as the tween yields it, with neither the clamping
// nor the 8-bit rounding of the colour overloads.
Tween DoFade(OpacityGroup& group, float alpha, float duration) {
  OpacityGroup* g = &group;
  return Tween::To(
      &group.GetNode(), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

// Writes only the alpha byte, so the red, green and blue of the colour may be changed while the
// fade runs.
Tween DoFade(Image& image, float alpha, float duration) {
  Image* i = &image;
  return Tween::To(
      &image.GetNode(), [i] { return Alpha01(i->color); }, [i](float a) { SetAlpha01(i->color, a); }, alpha,
      duration);
}

Tween DoFade(Text& text, float alpha, float duration) {
  Text* t = &text;
  return Tween::To(
      &text.GetNode(), [t] { return Alpha01(t->color); }, [t](float a) { SetAlpha01(t->color, a); }, alpha,
      duration);
}

// Scales about the pivot, which is the origin of the node's local space, and takes the children
// along; Size() and the layout values stay as they are.
Tween DoScale(Node& node, Vec2 scale, float duration) {
  RectTransform* rect = &node.Rect();
  return Tween::To(
      &node, [rect] { return rect->localScale; }, [rect](Vec2 s) { rect->localScale = s; }, scale, duration);
}

Tween DoScale(Node& node, float scale, float duration) { return DoScale(node, Vec2{scale, scale}, duration); }

// Leaves y alone, so it can run beside DoScaleY. DoScale writes both axes and would overwrite it.
Tween DoScaleX(Node& node, float x, float duration) {
  RectTransform* rect = &node.Rect();
  return Tween::To(
      &node, [rect] { return rect->localScale.x; }, [rect](float v) { rect->localScale.x = v; }, x, duration);
}

Tween DoScaleY(Node& node, float y, float duration) {
  RectTransform* rect = &node.Rect();
  return Tween::To(
      &node, [rect] { return rect->localScale.y; }, [rect](float v) { rect->localScale.y = v; }, y, duration);
}

Tween DoRotate(Node& node, float degrees, float duration, RotateMode mode) {
  RectTransform* rect = &node.Rect();
  return Tween::Rotate(
      &node, [rect] { return rect->localRotation; }, [rect](float r) { rect->localRotation = r; }, degrees,
      duration, mode);
}

Tween DoPunchScale(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
  RectTransform* rect = &node.Rect();
  return Tween::Punch(
      &node, [rect] { return rect->localScale; }, [rect](Vec2 s) { rect->localScale = s; }, punch, duration,
      vibrato, elasticity);
}

// Works on the local position, so the node still follows a parent that moves during the punch.
Tween DoPunchPosition(Node& node, Vec2 punch, float duration, int vibrato, float elasticity, bool snapping) {
  RectTransform* rect = &node.Rect();
  return Tween::Punch(
             &node, [rect] { return rect->LocalPosition(); }, [rect](Vec2 p) { rect->SetLocalPosition(p); },
             punch, duration, vibrato, elasticity)
      .SetSnapping(snapping);
}

Tween DoShakePosition(Node& node, float duration, Vec2 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  RectTransform* rect = &node.Rect();
  return Tween::Shake(
             &node, [rect] { return rect->LocalPosition(); }, [rect](Vec2 p) { rect->SetLocalPosition(p); },
             strength, duration, vibrato, randomness, fadeOut)
      .SetSnapping(snapping);
}

Tween DoShakePosition(Node& node, float duration, float strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
  // Naming Vec2 picks the per-axis overload; a plain float would call this same function again. A
  // strength of 8 becomes {8, 8}.
  return DoShakePosition(node, duration, Vec2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Tween DoShakeScale(Node& node, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  RectTransform* rect = &node.Rect();
  return Tween::Shake(
      &node, [rect] { return rect->localScale; }, [rect](Vec2 s) { rect->localScale = s; },
      Vec2{strength, strength}, duration, vibrato, randomness, fadeOut);
}

// No property is read or written here: the values go only to the callback, and the owner serves as
// the tween's target. Whatever the callback captures must live as long as the tween, not just this
// call.
Tween DoValue(Node& owner, float from, float to, float duration, std::function<void(float)> onUpdate) {
  return Tween::Value(&owner, from, to, duration, std::move(onUpdate));
}

Tween DelayedCall(Node& owner, float delay, std::function<void()> call, bool realTime) {
  return Tween::DelayedCall(&owner, delay, std::move(call), realTime);
}

Sequence NewSequence(Node& owner) { return Sequence::Create(&owner); }

}  // namespace eng
