/*
 * Checks the static game and real clocks by feeding them hand-picked frame lengths and reading
 * back deltas, totals, scale and frame count. The clocks outlive a test, so the fixture resets
 * them on both sides of it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"

namespace eng {
namespace {

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, GameClockRunsAtTheTimeScaleAndRealClockDoesNot) {
  Time::SetTimeScale(2);
  Time::BeginFrame(0.1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  // The scale applies per frame and not to the total: game time is 0.1 * 2 + 0.1 * 3 = 0.5, real
  // time 0.1 + 0.1 = 0.2.
  Time::SetTimeScale(3);
  Time::BeginFrame(0.1);
  EXPECT_DOUBLE_EQ(Time::GameTime(), 0.5);
  EXPECT_DOUBLE_EQ(Time::RealTime(), 0.2);
  EXPECT_EQ(Time::FrameCount(), 2u);
}

TEST_F(TimeTest, AScaleChangeTakesEffectFromTheNextFrame) {
  Time::BeginFrame(0.1);
  Time::SetTimeScale(2);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);  // this frame was already measured
  Time::BeginFrame(0.1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
}

TEST_F(TimeTest, SpeedUpAndBackRestoresExactlyOne) {
  Time::SetTimeScale(2);
  Time::SetTimeScale(1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeTest, BadDeltasAndScalesCountAsZero) {
  Time::BeginFrame(-1);
  Time::BeginFrame(std::nan(""));
  // A NaN added to a running total would stay there for good, so both clocks must still read
  // exactly 0.
  EXPECT_EQ(Time::GameTime(), 0);
  EXPECT_EQ(Time::RealTime(), 0);
  Time::SetTimeScale(-2);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Time::SetTimeScale(std::nanf(""));
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Time::BeginFrame(0.5);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);  // paused game clock
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.5f);
}

TEST_F(TimeTest, ResetStartsOver) {
  Time::SetTimeScale(2);
  Time::BeginFrame(0.1);
  Time::Reset();
  EXPECT_EQ(Time::FrameCount(), 0u);
  EXPECT_EQ(Time::GameTime(), 0);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace eng
