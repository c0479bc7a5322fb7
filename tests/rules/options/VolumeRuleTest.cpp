/*
 * Pins the five-step volume table, one row per level, and what happens to levels outside 0 to 4.
 */
#include <gtest/gtest.h>

#include "rules/options/VolumeRule.h"

namespace {

struct LevelCase {
  int level;
  float decibels;
  const char* percent;
  int next;
};

TEST(VolumeRuleTest, EachLevelHasItsDecibelsPercentAndSuccessor) {
  const LevelCase cases[] = {
      {0, -80, "0%", 1}, {1, -20, "25%", 2}, {2, -10, "50%", 3}, {3, -5, "75%", 4}, {4, 0, "100%", 0},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_FLOAT_EQ(VolumeRule::Decibels(c.level), c.decibels);
    EXPECT_EQ(VolumeRule::PercentText(c.level), c.percent);
    EXPECT_EQ(VolumeRule::NextLevel(c.level), c.next);
  }
}

TEST(VolumeRuleTest, StoredLevelsOutsideTheTableReadAsFullVolume) {
  EXPECT_EQ(VolumeRule::Sanitize(3, "k"), 3);
  EXPECT_EQ(VolumeRule::Sanitize(0, "k"), 0);
  EXPECT_EQ(VolumeRule::Sanitize(5, "k"), 4);
  // Out-of-range levels are not moved to the nearest end: -1 becomes 4, not 0.
  EXPECT_EQ(VolumeRule::Sanitize(-1, "k"), 4);
  EXPECT_EQ(VolumeRule::Sanitize(1 << 30, "k"), 4);
  // Even an unchecked caller cannot read past the table.
  EXPECT_FLOAT_EQ(VolumeRule::Decibels(99), 0);
  // Decibels does clamp to the nearest end: -7 reads as level 0, while Sanitize would turn it into
  // 4.
  EXPECT_FLOAT_EQ(VolumeRule::Decibels(-7), -80);
}

}  // namespace
