#include "engine/core/Random.h"

namespace eng {
namespace {
// pcg32's stream selector: one fixed stream, so a seed alone decides the draws.
constexpr uint64_t kStream = 54;
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
}  // namespace

Random& Random::Shared() {
  static Random shared(0);
  return shared;
}

void Random::Seed(uint64_t seed) {
  // pcg32_srandom_r: the same start as the reference implementation.
  state_ = 0;
  increment_ = (kStream << 1u) | 1u;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

uint32_t Random::Bounded(uint32_t bound) {
  uint64_t product = static_cast<uint64_t>(NextUInt()) * bound;
  auto low = static_cast<uint32_t>(product);
  if (low < bound) {
    // Reject the few low parts that would favour some results: 2^32 mod bound of them.
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextUInt()) * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32u);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(static_cast<int64_t>(a) + Bounded(span));
}

float Random::Value() { return static_cast<float>(NextUInt() >> 8u) * (1.0f / 16777216.0f); }

}  // namespace eng
