// The balloon over the home castle after a castle has fallen, played by taps: the
// video stand-in on screen, a video watched to its end earning a reward, one cut
// off earning nothing, and an ad network with nothing to show offering no balloon.
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/input/InputDispatcher.h"
#include "hub/GameScene.h"
#include "rewards/AdBalloon.h"

namespace {

int Items(GameScene& scene) {
  int n = 0;
  for (const int id : {100, 110, 120, 130}) n += scene.Record().GetNbItems(id);
  return n;
}

TEST(AdBalloon, AfterAFallTheBalloonPlaysTheVideoAndItsEndEarnsAReward) {
  RewardsWorld world;
  world.StartWithBalloonFeature();
  ASSERT_TRUE(world.IsVideoLoaded());
  world.TakeCastle();
  ASSERT_TRUE(world.IsVisible(RewardsWorld::kHomeBalloon));
  world.Screenshot("rewards-balloon");

  world.StartVideo();
  EXPECT_FALSE(eng::InputDispatcher::Instance().IsEnabled())
      << "the game takes no taps while the video plays";
  world.Run(2);
  world.Screenshot("rewards-video");
  const int itemsBefore = Items(world.Scene());
  const int daysBefore = world.Scene().Record().GetDays();
  world.WatchAndClose(5);

  EXPECT_FALSE(world.Driver().Exists(RewardsWorld::kVideo));
  EXPECT_FALSE(world.Driver().Exists(RewardsWorld::kHomeBalloon)) << "the balloon is used up";
  EXPECT_TRUE(world.IsOpen("NoticePanel"));
  EXPECT_EQ(world.Text("GameCanvas/NoticePanel/windowBg/titleText"), "動画広告報酬");
  EXPECT_NE(world.NoticeBody(), std::string(AdBalloon::kFailedText));
  const bool rewarded = Items(world.Scene()) > itemsBefore || world.Scene().Record().GetDays() < daysBefore ||
                        !world.Scene().newComerList.empty() || world.IsOpen("NewComerPanel");
  EXPECT_TRUE(rewarded) << "something was granted: " << world.NoticeBody();
  EXPECT_EQ(world.Scene().Record().GetRewardedVideoAdTryCount(), 1);
  EXPECT_EQ(world.Scene().Record().GetRewardedVideoAdCount(), 1);
  EXPECT_EQ(world.Scene().Record().GetRewardedVideoAdTerm(), 1);
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
  world.Run(2);
  EXPECT_TRUE(world.IsVideoLoaded()) << "the next ad is loaded once the video is closed";
}

TEST(AdBalloon, AVideoClosedBeforeItsEndEarnsNothing) {
  RewardsWorld world;
  world.StartWithBalloonFeature();
  world.TakeCastle();
  world.StartVideo();
  const int itemsBefore = Items(world.Scene());
  world.WatchAndClose(2);
  EXPECT_EQ(world.NoticeBody(), std::string(AdBalloon::kFailedText));
  EXPECT_EQ(Items(world.Scene()), itemsBefore);
  EXPECT_EQ(world.Scene().Record().GetRewardedVideoAdTryCount(), 1) << "the schedule moves on all the same";
  EXPECT_EQ(world.Scene().Record().GetRewardedVideoAdCount(), 0);
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
}

// Each way the ad network can fail: the game goes on, input comes back, nothing
// is granted.
TEST(AdBalloon, AVideoThatFailsGivesInputBackAndNoReward) {
  for (const char* failure : {"stop", "play"}) {
    SCOPED_TRACE(failure);
    RewardsWorld world;
    world.StartWithBalloonFeature();
    world.TakeCastle();
    eng::Settings::SetOverride("ad_failure", failure);
    const auto tapped = world.Driver().Tap(RewardsWorld::kHomeBalloon);
    ASSERT_TRUE(tapped.ok) << tapped.message;
    world.Run(8);
    if (world.Driver().Exists(RewardsWorld::kVideoClose)) {  // a stopped video waits to be closed
      const auto closed = world.Driver().Tap(RewardsWorld::kVideoClose);
      ASSERT_TRUE(closed.ok) << closed.message;
      world.Run(0.5);
    }
    EXPECT_EQ(world.NoticeBody(), std::string(AdBalloon::kFailedText));
    EXPECT_EQ(world.Scene().Record().GetRewardedVideoAdCount(), 0);
    EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
  }
}

TEST(AdBalloon, NoAdLoadedNoBalloonUntilTheRetryFindsOne) {
  RewardsWorld world(RewardsWorld::Settings{{"ad_failure", "load"}});
  world.StartWithBalloonFeature();
  EXPECT_FALSE(world.IsVideoLoaded());
  world.TakeCastle();
  EXPECT_FALSE(world.Driver().Exists(RewardsWorld::kHomeBalloon));
  EXPECT_TRUE(world.IsOpen("MapMenuPanel")) << "the game goes on";

  eng::Settings::SetOverride("ad_failure", "none");
  world.Run(13);  // the load failed at about 0.25 s; the retry is 15 s after it
  EXPECT_TRUE(world.IsVideoLoaded());
}

TEST(AdBalloon, NoBalloonDuringAutoPlay) {
  RewardsWorld world;
  world.StartWithBalloonFeature();
  world.Scene().SetAutoPlay(true);
  world.TakeCastle();
  EXPECT_FALSE(world.Driver().Exists(RewardsWorld::kHomeBalloon));
}

// A placement of the wrong format shows no ads, and its key never reaches the log.
TEST(AdBalloon, AMalformedPlacementShowsNoAdsAndKeepsItsKeyOutOfTheLog) {
  const std::string key = "SECRETKEY-not-hex";
  RewardsWorld world(RewardsWorld::Settings{{"ad_rewarded_spot_id", "12ab"}, {"ad_rewarded_api_key", key}});
  world.StartWithBalloonFeature();
  world.Run(1);
  EXPECT_FALSE(world.IsVideoLoaded());
  EXPECT_TRUE(world.Logged("is not a 6-digit spot id"));
  EXPECT_FALSE(world.Logged(key));
  world.TakeCastle();
  EXPECT_FALSE(world.Driver().Exists(RewardsWorld::kHomeBalloon));
}

// A seed whose first draw in [0, 100) falls in [from, to).
uint64_t SeedDrawing(int from, int to) {
  for (uint64_t seed = 1;; ++seed) {
    const int r = eng::Random(seed).Range(0, 100);
    if (r >= from && r < to) return seed;
  }
}

// What follows a reward's notice: a new warlord is presented, fewer days show in the menu.
TEST(AdBalloon, AfterTheNoticeANewWarlordIsPresentedAndFewerDaysAreShown) {
  for (const bool warlord : {true, false}) {
    SCOPED_TRACE(warlord ? "UnlockBusho" : "ElapsedDaysBonus");
    RewardsWorld world;
    world.StartWithBalloonFeature();
    if (!warlord)
      for (int area = 1; area <= 4; ++area) world.Scene().Record().AddClearedAreaList(area);
    world.Scene().Record().SetDays(100);  // far enough for 20 days to change the date shown
    world.TakeCastle();
    const std::string dateBefore = world.Text("GameCanvas/MapMenuPanel/**/dateText");
    world.StartVideo();
    world.Run(6.5);
    eng::Random::Shared().Seed(warlord ? SeedDrawing(0, 30) : SeedDrawing(30, 40));  // table A
    const auto closed = world.Driver().Tap(RewardsWorld::kVideoClose);
    ASSERT_TRUE(closed.ok) << closed.message;
    world.Run(1.5);
    EXPECT_EQ(world.NoticeBody(), warlord ? "武将が仕官してきたようです！ " : "攻略日数が20日減少しました！");
    world.TapBackdrop();
    world.Run(1.5);
    if (warlord) {
      EXPECT_TRUE(world.IsOpen("NewComerPanel")) << "the new warlord is presented";
    } else {
      EXPECT_EQ(world.Scene().Record().GetDays(), 90);
      EXPECT_NE(world.Scene().GetDateText(), dateBefore);
      EXPECT_EQ(world.Text("GameCanvas/MapMenuPanel/**/dateText"), world.Scene().GetDateText());
    }
  }
}

}  // namespace
