/*
 * Checks that equal seasons give None, -1 against 0 gives StoreSeason and two other unequal pairs
 * give ChangeSeason.
 */
#include <gtest/gtest.h>

#include "progress/SeasonRule.h"

TEST(SeasonRule, ReconcilesTheStoredSeasonWithTheBuild) {
  using A = SeasonRule::kAction;
  EXPECT_EQ(SeasonRule::Decide(0, 0), A::None);
  EXPECT_EQ(SeasonRule::Decide(-1, 0), A::StoreSeason);
  EXPECT_EQ(SeasonRule::Decide(1, 0), A::ChangeSeason);
  EXPECT_EQ(SeasonRule::Decide(0, 2), A::ChangeSeason);
}
