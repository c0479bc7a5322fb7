/*
 * Implements the kinds of tween as cores, and the Tween handle that creates and configures them. A
 * factory builds a core, Register gives it a target and duration and adds it to TweenManager, and
 * the chained setters then write into that same shared core. Begin records what a core starts
 * from; Apply turns progress into a value, with eased progress, linear progress and the loop
 * number to work from. Most cores reach their value through a getter and a setter passed in by the
 * caller. On an empty handle the setters do nothing.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TweenCore.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

float Snap(float v) { return std::round(v); }
Vec2 Snap(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }

// Exactly `to` at 1 and `from` at 0, whatever the rounding in between.
template <class T>
T Lerp(T from, T to, float e) {
  if (e == 1) return to;
  if (e == 0) return from;
  return from + (to - from) * e;
}

float Radians(float degrees) { return degrees * kPi / 180; }

// A tween over a value it reads and writes through accessors, which it lets go of
// when released (they hold the target).
template <class T>
class AccessorCore : public TweenCore {
 public:
  AccessorCore(std::function<T()> get, std::function<void(T)> set)
      : get_(std::move(get)), set_(std::move(set)) {}

 protected:
  T Get() const { return get_(); }
  void Set(T value) const { set_(value); }
  // Calling an empty std::function throws, so Get and Set must not be used after this.
  void Release() override {
    TweenCore::Release();
    get_ = nullptr;
    set_ = nullptr;
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
};

// From a start value read at Begin to an end value; incremental loops shift both.
template <class T>
class ValueCore final : public AccessorCore<T> {
 public:
  ValueCore(std::function<T()> get, std::function<void(T)> set, T end)
      : AccessorCore<T>(std::move(get), std::move(set)), end_(end) {}

  // The shortest-turn rule of RotateMode::Fast is applied once the start is known.
  bool shortestAngle = false;

 protected:
  void Begin() override {
    start_ = this->Get();
    // Turns the end into an absolute value, which has to come before the angle rule below, as that
    // compares end and start.
    if (this->relative) end_ = start_ + end_;
    if constexpr (std::is_same_v<T, float>) {
      if (shortestAngle) {
        // Brings the turn into -180 to 180. From 350 to 10 the difference is -340, which becomes
        // 20, so the end is 370 and the value runs on past 360 instead of turning back.
        float delta = std::fmod(end_ - start_, 360.0f);
        if (delta > 180) delta -= 360;
        if (delta < -180) delta += 360;
        end_ = start_ + delta;
      }
    }
  }
  void Apply(float eased, float, int loop) override {
    const T change = end_ - start_;
    T from = start_;
    T to = end_;
    // Each finished incremental loop moves the range by one whole change: with start 10, end 15
    // and done 2, this loop runs from 20 to 25.
    if (const int done = this->Increments(loop); done > 0) {
      from = start_ + change * static_cast<float>(done);
      to = from + change;
    }
    T value = Lerp(from, to, eased);
    // Only the written value is rounded; start_ and end_ keep their fractions, so rounding doesn't
    // build up.
    this->Set(this->snapping ? Snap(value) : value);
  }

 private:
  T start_{};
  T end_;
};

// Adds only its own change since the previous frame, so several add up.
class BlendCore final : public AccessorCore<Vec2> {
 public:
  BlendCore(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 by)
      : AccessorCore(std::move(get), std::move(set)), by_(by) {}

 protected:
  // Nothing has been added yet; a leftover from an earlier run would be subtracted in the first
  // Apply.
  void Begin() override { applied_ = {}; }
  void Apply(float eased, float, int loop) override {
    // The total offset since the start, not this frame's step: by 10, eased 0.5 and one finished
    // incremental loop give 15.
    Vec2 offset = by_ * (eased + static_cast<float>(Increments(loop)));
    // Rounding the total keeps slow moves going; steps of 0.3 rounded one by one would all be 0.
    if (snapping) offset = Snap(offset);
    // Reads the current value again and adds just the difference: with 4 applied and 6 due it adds
    // 2, and what others wrote in between stays.
    Set(Get() + (offset - applied_));
    applied_ = offset;
  }

 private:
  Vec2 by_;
  Vec2 applied_;
};

// Nothing to animate: a timer whose OnComplete is the call.
class DelayCore final : public TweenCore {
 protected:
  void Begin() override {}
  void Apply(float, float, int) override {}
};

// Offsets around the start value given by a shape of progress; the shape is 0 at
// progress 1, so the value ends exactly where it began.
class OffsetCore : public AccessorCore<Vec2> {
 public:
  OffsetCore(std::function<Vec2()> get, std::function<void(Vec2)> set)
      : AccessorCore(std::move(get), std::move(set)) {}

 protected:
  void Begin() override { start_ = Get(); }
  // Works from the recorded start, not from the current value, so offsets don't pile up. It also
  // overwrites whatever else moved the value meanwhile, unlike BlendCore.
  void Apply(float eased, float linear, int) override {
    Vec2 value = start_ + Offset(eased, linear);
    Set(snapping ? Snap(value) : value);
  }
  virtual Vec2 Offset(float eased, float linear) const = 0;
  Vec2 start_;
};

// A decaying swing: half-waves along the punch, backward half-waves scaled by the
// elasticity, the whole fading linearly to rest.
class PunchCore final : public OffsetCore {
 public:
  PunchCore(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 punch, float halfWaves,
            float elasticity)
      : OffsetCore(std::move(get), std::move(set)),
        punch_(punch),
        halfWaves_(halfWaves),
        elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

 protected:
  // With two half-waves and elasticity 0.5, t = 0.25 gives a full swing times 0.75, so 0.75 of the
  // punch; t = 0.75 gives -1 * 0.5 * 0.25, so -0.125 of it.
  Vec2 Offset(float t, float) const override {
    // Also covers an ease that overshoots: past 1 the fade factor would turn negative and swing
    // the value again.
    if (t >= 1 || t <= 0) return {};
    float swing = std::sin(kPi * halfWaves_ * t);
    if (swing < 0) swing *= elasticity_;
    return punch_ * (swing * (1 - t));
  }

 private:
  Vec2 punch_;
  float halfWaves_;
  float elasticity_;
};

// A path through random points around the start, the last one the start itself.
class ShakeCore final : public OffsetCore {
 public:
  ShakeCore(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 strength, int moves,
            float randomness, bool fadeOut)
      : OffsetCore(std::move(get), std::move(set)),
        strength_(strength),
        moves_(moves),
        randomness_(std::clamp(randomness, 0.0f, 180.0f)),
        fadeOut_(fadeOut) {}

 protected:
  void Begin() override {
    OffsetCore::Begin();
    // Its own generator: a shake on screen must not change the game's draws.
    static Random shakes(0x5EED);
    // The path is a rest point, moves_ - 1 random points and a final rest point: moves_ + 1 points
    // joined by moves_ legs.
    points_.assign(1, Vec2{});
    float angle = shakes.Value() * 360;
    for (int i = 1; i < moves_; ++i) {
      // The first point gets the full strength and later ones less: with 4 moves the reaches are
      // 1, 0.75 and 0.5.
      const float reach = fadeOut_ ? 1 - static_cast<float>(i - 1) / static_cast<float>(moves_) : 1;
      points_.push_back(Vec2{std::cos(Radians(angle)), std::sin(Radians(angle))} * strength_ * reach);
      // Turns about half a circle, so the shake crosses the start each time; with randomness 0
      // each point lies exactly opposite the one before.
      angle += 180 + (shakes.Value() * 2 - 1) * randomness_;
    }
    points_.push_back(Vec2{});
  }
  Vec2 Offset(float t, float) const override {
    if (t >= 1 || t <= 0) return {};
    // The whole part picks the leg and the fraction the place on it: with 4 moves, t = 0.6 gives
    // 2.4, which is 0.4 of the way from point 2 to point 3.
    const float at = t * static_cast<float>(moves_);
    const auto i = static_cast<size_t>(at);
    // Just below 1, the product can round up to moves_, whose leg would end past the last point.
    if (i + 1 >= points_.size()) return points_.back();
    return Lerp(points_[i], points_[i + 1], at - static_cast<float>(i));
  }

 private:
  Vec2 strength_;
  int moves_;
  float randomness_;
  bool fadeOut_;
  std::vector<Vec2> points_;
};

// Travels start -> end with the ease; hops are parabolas in linear time.
class JumpCore final : public AccessorCore<Vec2> {
 public:
  JumpCore(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float height, int jumps)
      : AccessorCore(std::move(get), std::move(set)),
        end_(end),
        height_(height),
        jumps_(std::max(1, jumps)) {}

 protected:
  // The end is made absolute here, since Apply needs both ends fixed for the whole jump.
  void Begin() override {
    start_ = Get();
    if (relative) end_ = start_ + end_;
  }
  void Apply(float eased, float linear, int) override {
    Vec2 value = Lerp(start_, end_, eased);
    // At both ends the hop is left out, so the value is exactly the start or end even when floor
    // would suffer from rounding.
    if (linear > 0 && linear < 1) {
      const float hop = linear * static_cast<float>(jumps_);
      // u runs from 0 to 1 within each hop. With 2 jumps, linear 0.25 gives u = 0.5, the top of
      // the first hop; linear 0.5 gives u = 0, back on the line.
      const float u = hop - std::floor(hop);
      // 4 * u * (1 - u) peaks at 1 when u is 0.5, so height_ is the real top of a hop above the
      // line of travel.
      value.y += height_ * 4 * u * (1 - u);
    }
    Set(snapping ? Snap(value) : value);
  }

 private:
  Vec2 start_;
  Vec2 end_;
  float height_;
  int jumps_;
};

// Moves per second times seconds, at least two, so a short effect still moves.
int Moves(int vibrato, float duration) {
  // 10 a second over 0.5 s gives 5; over 0.1 s it gives 1, raised to 2. ShakeCore needs the two:
  // with one move its path would go from rest to rest with no random point between.
  return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// The core is registered at once, before the caller's chained setters run, so those change a core
// the manager already has.
Tween Register(std::shared_ptr<TweenCore> core, const void* target, float duration) {
  core->target = target;
  core->duration = std::max(0.0f, duration);
  TweenManager::Instance().Add(core);
  return Tween(std::move(core));
}

}  // namespace

Tween Tween::To(const void* target, std::function<float()> get, std::function<void(float)> set, float end,
                float duration) {
  return Register(std::make_shared<ValueCore<float>>(std::move(get), std::move(set), end), target, duration);
}

Tween Tween::To(const void* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                float duration) {
  return Register(std::make_shared<ValueCore<Vec2>>(std::move(get), std::move(set), end), target, duration);
}

Tween Tween::Rotate(const void* target, std::function<float()> get, std::function<void(float)> set,
                    float degrees, float duration, RotateMode mode) {
  auto core = std::make_shared<ValueCore<float>>(std::move(get), std::move(set), degrees);
  // Set before registering; other modes keep the plain difference, so a turn of 720 makes two full
  // rounds.
  core->shortestAngle = mode == RotateMode::Fast;
  return Register(std::move(core), target, duration);
}

Tween Tween::BlendBy(const void* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 by,
                     float duration) {
  return Register(std::make_shared<BlendCore>(std::move(get), std::move(set), by), target, duration);
}

Tween Tween::Value(const void* target, float from, float to, float duration,
                   std::function<void(float)> onUpdate) {
  // A constant getter makes Begin start at `from` whatever the target holds; onUpdate takes the
  // setter's place and receives each value.
  auto get = [from] { return from; };
  return Register(std::make_shared<ValueCore<float>>(std::move(get), std::move(onUpdate), to), target,
                  duration);
}

// The delay is stored as the duration of an empty tween, not as its start delay, so SetDelay on
// the result adds a further wait.
Tween Tween::DelayedCall(const void* target, float delay, std::function<void()> call, bool realTime) {
  auto core = std::make_shared<DelayCore>();
  core->onComplete = std::move(call);
  core->realTime = realTime;
  return Register(std::move(core), target, delay);
}

Tween Tween::Punch(const void* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 punch,
                   float duration, int vibrato, float elasticity) {
  const auto halfWaves = static_cast<float>(Moves(vibrato, duration));
  auto core = std::make_shared<PunchCore>(std::move(get), std::move(set), punch, halfWaves, elasticity);
  // PunchCore shapes its own fade from progress, so that progress runs evenly by default; a
  // chained SetEase still replaces this.
  core->ease = Ease::Linear;
  return Register(std::move(core), target, duration);
}

Tween Tween::Shake(const void* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                   Vec2 strength, float duration, int vibrato, float randomness, bool fadeOut) {
  auto core = std::make_shared<ShakeCore>(std::move(get), std::move(set), strength, Moves(vibrato, duration),
                                          randomness, fadeOut);
  core->ease = Ease::Linear;
  return Register(std::move(core), target, duration);
}

Tween Tween::Jump(const void* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                  float height, int jumps, float duration) {
  return Register(std::make_shared<JumpCore>(std::move(get), std::move(set), end, height, jumps), target,
                  duration);
}

Tween Tween::SetEase(Ease ease) {
  if (core_) {
    core_->ease = ease;
    // Dropped so that a curve from an earlier call doesn't outlive the switch to a named ease.
    core_->curve = nullptr;
  }
  return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) {
  // Keeps its own copy, so the caller's curve may go away or change afterwards.
  if (core_) core_->curve = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Every negative count is stored as -1, and 0 becomes 1.
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = type;
  }
  return *this;
}

Tween Tween::SetRelative(bool relative) {
  // ValueCore and JumpCore read this in Begin, so a change after that has no effect on them; the
  // cores that work in offsets ignore it.
  if (core_) core_->relative = relative;
  return *this;
}

Tween Tween::SetSnapping(bool snapping) {
  // Read in every Apply, so a change during play shows from the next one on.
  if (core_) core_->snapping = snapping;
  return *this;
}

Tween Tween::SetUpdate(bool realTime) {
  if (core_) core_->realTime = realTime;
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) {
  if (core_) core_->onStepComplete = std::move(callback);
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
  // There is one slot, not a list: a second call replaces the first, and on a DelayedCall it
  // replaces the delayed call itself.
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  // A handle may outlast its tween's run; on a core no longer alive this does nothing, even when
  // asked to complete.
  if (!core_ || !core_->IsAlive()) return;
  if (complete) {
    core_->Complete();
  } else {
    core_->Kill();
  }
}

// Asks only whether the core is alive, not whether Begin has run.
bool Tween::IsPlaying() const { return core_ && core_->IsAlive(); }
bool Tween::IsComplete() const { return core_ && core_->IsComplete(); }
const void* Tween::Target() const { return core_ ? core_->target : nullptr; }

}  // namespace eng
