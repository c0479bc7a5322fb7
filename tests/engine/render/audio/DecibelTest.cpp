#include <gtest/gtest.h>

#include "engine/audio/Decibel.h"

namespace eng {
namespace {

TEST(Decibel, VolumeLevelsToGain) {
  struct Case {
    float db;
    float gain;
    int mixerVolume;
  };
  // The game's five volume levels, and what lies beyond them.
  const Case cases[] = {
      {-80, 0, 0}, {-20, 0.1f, 13}, {-10, 0.316228f, 40}, {-5, 0.562341f, 72},
      {0, 1, 128}, {-120, 0, 0},    {6, 1, 128},          {-40, 0.01f, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Decibel::ToGain(c.db), c.gain, 1e-5) << c.db;
    EXPECT_EQ(Decibel::ToMixerVolume(Decibel::ToGain(c.db)), c.mixerVolume) << c.db;
  }
}

}  // namespace
}  // namespace eng
