// When the map may offer a rewarded video, on the local clock a test moves.
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "engine/core/DateTime.h"
#include "hub/GameScene.h"
#include "rewards/GameRewards.h"
#include "rules/rewards/AdSchedule.h"

namespace {

// The date stays fixed and the time of day moves, so waits stay within one day. The minute is
// passed as given, so callers carry whole hours themselves.
void SetNow(int hour, int minute, int second = 0) {
  eng::Clock::SetFixed(eng::DateTime::FromParts(2024, 5, 15, hour, minute, second).Ticks());
}

// Summing the waits puts the checks at 12:05, 12:15, 12:30, 13:00 and 13:30; the repeated 30 shows
// that the last wait stays in force.
TEST(AdSchedule, AfterTheDailyBonusTheWaitsAre5Then10Then15Then30Minutes) {
  RewardsWorld world;
  world.StartCampaign(RewardsWorld::kHome);
  GameScene& scene = world.Scene();
  scene.Record().AddOwnedShiro(405);
  SetNow(12, 0);
  GameRewards::OnFinishedRewardedVideoAd(scene, true);
  scene.OnAddedLoginBonus();  // the term starts again
  int minute = 0;
  for (const int wait : {5, 10, 15, 30, 30}) {
    SCOPED_TRACE(wait);
    minute += wait;
    SetNow(12 + minute / 60, minute % 60);
    EXPECT_FALSE(GameRewards::CanRewardedVideoAd(scene)) << "the wait must be over, not just reached";
    SetNow(12 + minute / 60, minute % 60, 1);
    EXPECT_TRUE(GameRewards::CanRewardedVideoAd(scene));
    // Back to the full minute before the video ends: counted from 12:05:01, the next wait would be
    // just reached at 12:15:01, not over, and the check there would fail.
    SetNow(12 + minute / 60, minute % 60);
    GameRewards::OnFinishedRewardedVideoAd(scene, false);  // the next wait counts from this one's end
  }
  // One video before the loop and five in it make six tries; just the first was reported with
  // true, so the other count stays at 1.
  EXPECT_EQ(scene.Record().GetRewardedVideoAdTryCount(), 6);
  EXPECT_EQ(scene.Record().GetRewardedVideoAdCount(), 1);
}

TEST(AdSchedule, AFreshInstallMayWatchAtOnceWithTwoCastlesAndNotInAutoPlay) {
  RewardsWorld world;
  world.StartCampaign(RewardsWorld::kHome);
  GameScene& scene = world.Scene();
  EXPECT_FALSE(GameRewards::CanRewardedVideoAd(scene)) << "one castle";
  scene.Record().AddOwnedShiro(405);
  EXPECT_TRUE(GameRewards::CanRewardedVideoAd(scene));
  scene.SetAutoPlay(true);
  EXPECT_FALSE(GameRewards::CanRewardedVideoAd(scene));
}

TEST(AdSchedule, AnUnreadableStoredTimeCountsAsNever) {
  EXPECT_EQ(AdSchedule::ParseTicks("0"), 0);
  EXPECT_EQ(AdSchedule::ParseTicks("638500000000000000"), 638500000000000000);
  EXPECT_EQ(AdSchedule::ParseTicks("12x"), 0);
  EXPECT_EQ(AdSchedule::ParseTicks("-5"), 0);
  EXPECT_EQ(AdSchedule::WaitMinutes(0), 5);
  // An index past the last wait gives the longest, 30, and a negative one gives the first, 5.
  EXPECT_EQ(AdSchedule::WaitMinutes(9), 30);
  EXPECT_EQ(AdSchedule::WaitMinutes(-1), 5);
}

}  // namespace
