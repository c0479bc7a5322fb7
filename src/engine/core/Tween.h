#pragma once
// Tweens: a value animated over time towards an end value, through getter and
// setter functions, so this layer knows nothing of nodes (engine/scene/NodeTweens.h
// adapts them to nodes, images and texts).
//
// A `Tween` is a cheap handle (copy it freely); the TweenManager keeps the tween
// itself alive while it plays. Every tween names a target, the object it animates
// (usually a Node): TweenManager::KillTarget(target) stops all of them without
// completing, which ~Node does, so no tween ever touches a destroyed node.
//
// Timing. A tween starts advancing on the frame after the one it was created in,
// and measures its delay and duration from there on the game clock (or the real
// clock after SetUpdate(true)). Its start value is read when its delay is over, so
// tweens appended one after another in a sequence chain naturally. On its last
// frame a tween sets exactly its end value (for a custom curve: the curve's value
// at 1), then calls OnComplete.
//
// Defaults: ease OutQuad (kDefaultEase); punches and shakes Linear; one loop.
//
// Usage:
//   DoFade(*group, 1, 0.25f).SetEase(Ease::InOutSine).OnComplete(onShown);
//   co_await DoLocalMoveY(*window, y, 0.25f);   // inside a Routine
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/TweenManager.h"

namespace eng {

class TweenCore;

enum class LoopType {
  Restart,      // every loop runs start -> end again
  Yoyo,         // odd loops run backwards: end -> start
  Incremental,  // every loop continues from where the last ended, by the same change
};

enum class RotateMode {
  Fast,           // the shortest way to the end angle (at most half a turn)
  FastBeyond360,  // straight from the start angle to the end angle, full turns included
};

class Tween {
 public:
  Tween() = default;  // an empty handle: every call on it does nothing

  // --- generic factories: `target` is the owner a KillTarget stops -------------------
  static Tween To(const void* target, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration);
  static Tween To(const void* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                  float duration);
  // An angle in degrees; RotateMode::Fast turns the short way from wherever it starts.
  static Tween Rotate(const void* target, std::function<float()> get, std::function<void(float)> set,
                      float degrees, float duration, RotateMode mode = RotateMode::Fast);
  // Relative moves that blend: each applies only its own change since its last frame,
  // so two of them running on one value add up instead of fighting.
  static Tween BlendBy(const void* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 by,
                       float duration);
  // A count-up: onUpdate receives the value every frame, `to` exactly on the last.
  static Tween Value(const void* target, float from, float to, float duration,
                     std::function<void(float)> onUpdate);
  // Calls `call` after `delay` seconds (real seconds when realTime).
  static Tween DelayedCall(const void* target, float delay, std::function<void()> call,
                           bool realTime = false);
  // Swings around the start value in the direction of `punch` and back to rest:
  // `vibrato` swings per second, elasticity 0 (never past the start) to 1 (full swing back).
  static Tween Punch(const void* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 punch,
                     float duration, int vibrato = 10, float elasticity = 1);
  // Jitters around the start value and ends back on it: `vibrato` moves per second,
  // each turning about 180 degrees give or take `randomness` degrees; fadeOut shrinks
  // the moves towards the end. Draws from its own generator, never the game's.
  static Tween Shake(const void* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                     Vec2 strength, float duration, int vibrato = 10, float randomness = 90,
                     bool fadeOut = true);
  // Moves to `end` while hopping `jumps` times `height` units up along y.
  static Tween Jump(const void* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                    float height, int jumps, float duration);

  // --- options, chainable: set them in the frame the tween is created --------------
  Tween SetEase(Ease ease);
  Tween SetEase(const AnimationCurve& curve);
  Tween SetDelay(float seconds);
  Tween SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
  Tween SetRelative(bool relative = true);               // the end value is a change from the start value
  Tween SetSnapping(bool snapping = true);               // values land on whole units
  Tween SetUpdate(bool realTime);                        // true: runs on the real clock
  Tween OnUpdate(std::function<void()> callback);        // after every frame's change
  Tween OnStepComplete(std::function<void()> callback);  // at the end of every loop
  Tween OnComplete(std::function<void()> callback);      // once, at the very end

  // Stops the tween; with complete, first sets its end value and calls OnComplete.
  void Kill(bool complete = false);
  bool IsPlaying() const;   // alive: waiting out its delay or running
  bool IsComplete() const;  // reached its end (a killed tween never does)
  bool Valid() const { return core_ != nullptr; }
  const void* Target() const;

  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
  const std::shared_ptr<TweenCore>& Core() const { return core_; }

 protected:
  std::shared_ptr<TweenCore> core_;
};

}  // namespace eng
