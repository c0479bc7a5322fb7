/*
 * Turns a point in time into a loop index and a progress from 0 to 1, applies that value and fires
 * the callbacks now due. Goto works from absolute time, so a tween can be moved forwards or
 * backwards. Callbacks may kill or move the tween they belong to, so the steps after them run only
 * while serial_ is unchanged.
 */
#include "engine/core/TweenCore.h"

#include <cmath>
#include <limits>

namespace eng {

double TweenCore::Span() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return delay + static_cast<double>(duration) * (loops > 0 ? loops : 1);
}

void TweenCore::Advance(double delta) {
  elapsed += delta;
  Goto(elapsed);
}

void TweenCore::ApplyAt(int loop, float t) {
  const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  // Mirrored before easing: a quarter into loop 1 of a Yoyo, the curve is read at 0.75.
  const float linear = backwards ? 1 - t : t;
  const float eased = curve ? curve->Evaluate(linear) : EaseValue(ease, linear);
  Apply(eased, linear, loop);
  if (onUpdate) onUpdate();
}

void TweenCore::Goto(double time) {
  if (killed_) return;
  const uint32_t serial = ++serial_;
  const double position = time - delay;
  const int lastLoopIndex = loops > 0 ? loops - 1 : 0;
  if (position < 0) {
    // Before its start, as a sequence rewinds it: back to its start values.
    if (started_ && !rewound_) ApplyAt(0, 0);
    // Keeps further calls before the start from setting the value and calling onUpdate again.
    rewound_ = true;
    complete_ = false;
    lastLoop_ = 0;
    return;
  }
  const double span = Span() - delay;
  if (complete_ && position >= span - kEpsilon) return;
  if (!started_) {
    started_ = true;
    Begin();
  }
  complete_ = false;
  rewound_ = false;

  int loop = lastLoopIndex;
  float t = 1;
  const bool finished = duration <= 0 || position >= span - kEpsilon;
  if (!finished) {
    // With delay 0.5, duration 0.25 and four loops, time 1.125 gives position 0.625, loop 2 and t
    // 0.5.
    loop = static_cast<int>(std::floor(position / duration));
    t = static_cast<float>((position - static_cast<double>(loop) * duration) / duration);
  }
  if (loop > lastLoop_) {
    // Close the loop we were in before starting the next one.
    ApplyAt(lastLoop_, 1);
    if (onStepComplete) onStepComplete();
    if (Interrupted(serial)) return;
  }
  ApplyAt(loop, t);
  lastLoop_ = loop;
  if (Interrupted(serial) || !finished) return;
  // Set ahead of the callbacks, so a Complete() made inside one returns at once.
  complete_ = true;
  if (onStepComplete) onStepComplete();
  if (Interrupted(serial)) return;
  if (onComplete) onComplete();
}

void TweenCore::Complete() {
  if (!IsAlive()) return;
  if (loops >= 0) {
    Goto(Span());
    return;
  }
  // Endless: finish the loop under way.
  const uint32_t serial = ++serial_;
  if (!started_) {
    started_ = true;
    Begin();
  }
  ApplyAt(lastLoop_, 1);
  if (Interrupted(serial)) return;
  complete_ = true;
  if (onComplete) onComplete();
}

void TweenCore::Kill() {
  if (killed_) return;
  killed_ = true;
  ++serial_;
  OnKilled();
}

void TweenCore::KillTargetInside(const void*) {}

bool TweenCore::Animates(const std::function<bool(const void* target)>& isInside) const {
  return target && isInside(target);
}

void TweenCore::Release() {
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
}

}  // namespace eng
