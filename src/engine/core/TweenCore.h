#pragma once
// The state of one tween behind its Tween handles. Internal to the tween layer:
// screens use Tween, Sequence and the factories.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ease.h"
#include "engine/core/Tween.h"

namespace eng {

class TweenCore {
 public:
  static constexpr double kEpsilon = 1e-6;  // absorbs rounding in summed frame deltas

  virtual ~TweenCore() = default;

  // Options (set while building).
  const void* target = nullptr;
  float delay = 0;
  float duration = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  std::shared_ptr<const AnimationCurve> curve;
  bool realTime = false;
  bool relative = false;
  bool snapping = false;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;

  // Bookkeeping of the manager and of sequences.
  uint64_t bornFrame = 0;
  bool nested = false;  // driven by a sequence, not by the manager
  double elapsed = 0;   // seconds since it started advancing (top level only)

  bool IsAlive() const { return !killed_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsKilled() const { return killed_; }
  bool HasStarted() const { return started_; }
  // Delay plus every loop; infinite for endless loops.
  double Span() const;

  // The top-level step: elapsed += delta, then Goto(elapsed).
  void Advance(double delta);
  // Puts the tween in its state `time` seconds after it began advancing (delay
  // included), firing the callbacks passed on the way. Sequences move their
  // children back and forth with it.
  void Goto(double time);
  // Jumps to the end of the last loop (the current one, if endless) and completes.
  void Complete();
  void Kill();
  // Kills what inside this tween animates `target` (sequences); nothing for plain tweens.
  virtual void KillTargetInside(const void* target);
  // Whether it, or a live tween inside it (sequences), has a target `isInside` names.
  virtual bool Animates(const std::function<bool(const void* target)>& isInside) const;
  // Drops the callbacks and functions (and what they capture) once the tween is gone.
  virtual void Release();

 protected:
  virtual void Begin() = 0;  // reads start values, when the delay is over
  // Sets the value for eased progress `eased` (linear time `linear`) of loop `loop`.
  virtual void Apply(float eased, float linear, int loop) = 0;
  // How many whole changes an incremental loop has added before loop `loop`.
  int Increments(int loop) const { return loopType == LoopType::Incremental ? loop : 0; }
  virtual void OnKilled() {}

 private:
  void ApplyAt(int loop, float t);
  bool Interrupted(uint32_t serial) const { return serial != serial_ || killed_; }

  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool rewound_ = false;  // sits at its start values before its start time (sequences)
  int lastLoop_ = 0;
  uint32_t serial_ = 0;  // changes on every Goto: a callback that moved the tween stops the outer one
};

}  // namespace eng
