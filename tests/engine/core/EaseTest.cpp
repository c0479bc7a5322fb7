/*
 * Checks EaseValue over a list of easings: exact ends, clamping of t outside 0 to 1, hand-worked
 * values in between, and how far the back easings overshoot. EaseFromName is tested apart, as the
 * way from a name in data to the enum. The tests share nothing but the constant list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Ease.h"

namespace eng {
namespace {

// A new ease has to be added here by hand, or the test of the ends passes it by.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                         Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,    Ease::OutBack,
                         Ease::InOutBack, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : kAll) {
    // Compared exactly, without a tolerance: an ease that ends a rounding error short of 1 fails.
    EXPECT_EQ(EaseValue(ease, 0), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1), 1.0f);
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);  // clamped
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
  }
}

TEST(EaseTest, ValuesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The bounce pair mirrors: InBounce(0.5) = 1 - OutBounce(0.5) = 1 - 0.765625 = 0.234375.
  // OutCubic(0.5) is 1 - 0.5^3 = 0.875.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.3f, 0.3f},           {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, 0.1464466f},  // (1 - cos(pi/4)) / 2
      {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutCubic, 0.5f, 0.875f},       {Ease::OutBack, 0.5f, 1.0876975f},   // overshoot on the way in
      {Ease::InBack, 0.5f, -0.0876975f},                                         // pulls back before it goes
      {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::OutBounce, 1 / 2.75f, 1.0f},  // first landing
      {Ease::InBounce, 0.5f, 0.234375f},    {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << c.t;
}

TEST(EaseTest, OutBackOvershootsAndInBackUndershoots) {
  float highest = 0;
  float lowest = 0;
  for (int i = 1; i < 100; ++i) {
    highest = std::max(highest, EaseValue(Ease::OutBack, i / 100.0f));
    lowest = std::min(lowest, EaseValue(Ease::InBack, i / 100.0f));
  }
  EXPECT_NEAR(highest, 1.1f, 0.01f);  // about 10 % past the end
  EXPECT_NEAR(lowest, -0.1f, 0.01f);
}

TEST(EaseTest, NamesFromDataRoundTrip) {
  EXPECT_EQ(EaseFromName("InOutSine"), Ease::InOutSine);
  EXPECT_EQ(EaseFromName("OutBounce"), Ease::OutBounce);
  EXPECT_EQ(EaseFromName("Linear"), Ease::Linear);
  // Names match with case, and an unknown one gives no value instead of a default ease.
  EXPECT_FALSE(EaseFromName("outbounce").has_value());
  EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace eng
