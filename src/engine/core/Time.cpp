/*
 * Keeps both clocks in one static struct, which BeginFrame advances and the getters read without a
 * lock.
 */
#include "engine/core/Time.h"

namespace eng {
namespace {

struct Clocks {
  double gameTime = 0;
  double realTime = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  uint64_t frames = 0;
};

Clocks& State() {
  static Clocks clocks;
  return clocks;
}

}  // namespace

void Time::BeginFrame(double realDelta) {
  Clocks& c = State();
  if (!(realDelta > 0)) realDelta = 0;  // negative or not-a-number
  // At scale 2, a frame of 0.02 s adds 0.04 to the game clock and 0.02 to the real one.
  const double gameDelta = realDelta * c.scale;
  c.realTime += realDelta;
  c.gameTime += gameDelta;
  c.unscaledDelta = static_cast<float>(realDelta);
  c.delta = static_cast<float>(gameDelta);
  ++c.frames;
}

float Time::DeltaTime() { return State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
double Time::GameTime() { return State().gameTime; }
double Time::RealTime() { return State().realTime; }
uint64_t Time::FrameCount() { return State().frames; }
float Time::TimeScale() { return State().scale; }

// A comparison with not-a-number is false, so it ends up as 0 like a negative scale.
void Time::SetTimeScale(float scale) { State().scale = scale > 0 ? scale : 0; }

void Time::Reset() { State() = Clocks{}; }

}  // namespace eng
