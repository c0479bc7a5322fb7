#pragma once
// Drives the clocks, routines and tweens the way a frame does, for tests.
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TweenManager.h"

namespace eng::testing {

inline constexpr double kStep = 1.0 / 60.0;

inline void RunFrame(double delta = kStep) {
  Time::BeginFrame(delta);
  Scheduler::Instance().Tick();
  TweenManager::Instance().Tick();
}

inline void RunFrames(int count, double delta = kStep) {
  for (int i = 0; i < count; ++i) RunFrame(delta);
}

// Runs frames until `done` holds (at most `limit` frames); returns how many ran.
template <class Pred>
int RunUntil(Pred done, int limit = 10000, double delta = kStep) {
  int frames = 0;
  while (!done() && frames < limit) {
    RunFrame(delta);
    ++frames;
  }
  return frames;
}

// Every test starts on frame 0 with nothing running and normal speed.
class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }

 private:
  static void Clean() {
    Scheduler::Instance().KillAll();
    TweenManager::Instance().KillAll();
    TweenManager::Instance().Tick(0, 0);  // drops what was killed
    Time::Reset();
  }
};

}  // namespace eng::testing
