#pragma once
// The game's random numbers: PCG32 (O'Neill's pcg32, XSH-RR output) with an unbiased
// bounded draw written out, so one seed gives the same draws on every compiler,
// standard library and platform. Every rule that draws uses Random::Shared(),
// which a battle reseeds with its stored seed to replay the same draws. Visual
// effects (shakes) and ids keep generators of their own.
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }

  static Random& Shared();

  void Seed(uint64_t seed);
  // Uniform integer in [a, b); b <= a gives a. The whole int range is allowed.
  int Range(int a, int b);
  // Uniform float in [0, 1), on a 2^-24 grid.
  float Value();
  uint32_t NextUInt();  // the raw 32-bit output

 private:
  // Uniform in [0, bound), bound > 0: Lemire's multiply-shift with rejection.
  uint32_t Bounded(uint32_t bound);

  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

}  // namespace eng
