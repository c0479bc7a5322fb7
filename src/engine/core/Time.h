#pragma once
// The game's two clocks. The game clock runs at the global time scale (1 normally,
// 2 for speed-up, 3 for the siege's retreat tip); the real clock ignores it.
// Both advance once per frame, in BeginFrame, so every reader in a frame sees the
// same values. Headless runs pass a fixed step: both clocks move by it, the game
// clock times the scale.
#include <cstdint>

namespace eng {

class Time {
 public:
  // Starts a frame that took realDelta seconds (negative or not-a-number: 0). Reads the
  // time scale once: a SetTimeScale during a frame takes effect from the next frame on.
  // The delta is taken as given: a window loop that measures wall time should clamp a
  // stalled frame (a debugger break) before passing it, so a hitch skips no animation.
  static void BeginFrame(double realDelta);

  static float DeltaTime();          // game seconds this frame (scaled)
  static float UnscaledDeltaTime();  // real seconds this frame
  static double GameTime();          // game seconds since Reset
  static double RealTime();          // real seconds since Reset
  static uint64_t FrameCount();      // frames begun since Reset

  static float TimeScale();
  static void SetTimeScale(float scale);  // negative or not-a-number scales count as 0

  // Back to frame 0, both clocks at 0, time scale 1 (tests, a fresh start).
  static void Reset();
};

}  // namespace eng
