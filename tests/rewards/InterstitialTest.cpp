// The interstitial after a campaign: a skippable video, none for an extended game,
// and never a wait when no ad is there.
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "hub/GameScene.h"
#include "rewards/InterstitialVideoAdManager.h"

namespace {

TEST(Interstitial, TheVideoCanBeSkippedAfterThreeSecondsAndThenTheGameGoesOn) {
  RewardsWorld world;
  // An ad takes a quarter of a second to load here, so after one second it is ready to be shown.
  world.Run(1);
  int ended = 0;
  InterstitialVideoAdManager::ShowAdUnlessExtended([&ended] { ++ended; });
  ASSERT_TRUE(world.Driver().WaitFor(RewardsWorld::kVideo, 2).ok);
  world.Run(2);
  EXPECT_FALSE(world.IsVisible("LocalAdVideo/skipButton"));
  EXPECT_FALSE(world.IsVisible(RewardsWorld::kVideoClose)) << "an interstitial closes only at its end";
  // Together with the two seconds above this makes at least 3.5 seconds of video, past the point
  // where the skip button appears.
  world.Run(1.5);
  const auto skipped = world.Driver().Tap("LocalAdVideo/skipButton");
  ASSERT_TRUE(skipped.ok) << skipped.message;
  world.Run(0.5);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(world.Driver().Exists(RewardsWorld::kVideo));
  world.Run(1);
  EXPECT_TRUE(InterstitialVideoAdManager::Instance()->IsLoaded()) << "the next one is loaded";
}

TEST(Interstitial, NoVideoForAnExtendedGameOrWhenNoneIsLoaded) {
  for (const bool extended : {true, false}) {
    SCOPED_TRACE(extended);
    // Each pass has one reason for no video: first an extended game whose ad can load, then a game
    // without the extension whose ad fails to load.
    RewardsWorld world(RewardsWorld::Settings{{"ad_failure", extended ? "none" : "load"}});
    world.Run(1);
    if (extended) world.Scene().Record().AddGameExtend(100);
    int ended = 0;
    InterstitialVideoAdManager::ShowAdUnlessExtended([&ended] { ++ended; });
    // Checked before the world runs again, so the callback must have come from inside the call
    // itself; the check a second later shows that it is not called a second time.
    EXPECT_EQ(ended, 1) << "at once";
    world.Run(1);
    EXPECT_FALSE(world.Driver().Exists(RewardsWorld::kVideo));
    EXPECT_EQ(ended, 1);
  }
}

}  // namespace
