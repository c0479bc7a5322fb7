#pragma once
// Tweens bound to nodes and their components. Each tween's target is the node, so
// destroying the node kills it. Positions are in canvas units (y up); "local" is
// relative to the parent's pivot, as RectTransform::LocalPosition.
#include <functional>

#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"

namespace eng {

class Node;
class OpacityGroup;
class Image;
class Text;

// --- moves ------------------------------------------------------------------------
Tween DoMove(Node& node, Vec2 world, float duration, bool snapping = false);
Tween DoLocalMove(Node& node, Vec2 local, float duration, bool snapping = false);
Tween DoLocalMoveX(Node& node, float x, float duration, bool snapping = false);
Tween DoLocalMoveY(Node& node, float y, float duration, bool snapping = false);
Tween DoAnchorPos(Node& node, Vec2 anchoredPosition, float duration, bool snapping = false);
// Relative moves that add up with other blendable moves of the same node.
Tween DoBlendableMoveBy(Node& node, Vec2 worldBy, float duration, bool snapping = false);
Tween DoBlendableLocalMoveBy(Node& node, Vec2 localBy, float duration, bool snapping = false);
// Moves (world) to `world` in `jumps` hops of `height` units.
Tween DoJump(Node& node, Vec2 world, float height, int jumps, float duration, bool snapping = false);

// --- fades: alpha 0..1 --------------------------------------------------------------
Tween DoFade(OpacityGroup& group, float alpha, float duration);
Tween DoFade(Image& image, float alpha, float duration);
Tween DoFade(Text& text, float alpha, float duration);  // the text colour's alpha

// --- scale and rotation -------------------------------------------------------------
Tween DoScale(Node& node, Vec2 scale, float duration);
Tween DoScale(Node& node, float scale, float duration);
Tween DoScaleX(Node& node, float x, float duration);
Tween DoScaleY(Node& node, float y, float duration);
// Local rotation in degrees, counter-clockwise.
Tween DoRotate(Node& node, float degrees, float duration, RotateMode mode = RotateMode::Fast);

// --- punches and shakes: always back at rest when they end --------------------------
Tween DoPunchScale(Node& node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DoPunchPosition(Node& node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1,
                      bool snapping = false);
// Shakes the local position.
Tween DoShakePosition(Node& node, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DoShakePosition(Node& node, float duration, float strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DoShakeScale(Node& node, float duration, float strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

// --- values, delays, sequences owned by a node ---------------------------------------
// Counts from `from` to `to`, handing every frame's value to onUpdate.
Tween DoValue(Node& owner, float from, float to, float duration, std::function<void(float)> onUpdate);
Tween DelayedCall(Node& owner, float delay, std::function<void()> call, bool realTime = false);
Sequence NewSequence(Node& owner);

}  // namespace eng
