/*
 * Builds a headless world for the reward tests and drives it to the states they start from.
 * Construction turns the settings into a builder for the base class, then clears the static
 * callbacks, which are cleared again on destruction. The helpers act on the running scene and then
 * let game time pass, so the order of calls matters: a campaign is started before a castle is
 * taken, and a video is on screen before it is closed.
 */
#include "RewardsWorld.h"

#include <gtest/gtest.h>

#include "battle/AttackPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/Shiro.h"
#include "data/MasterData.h"
#include "hub/GameScene.h"
#include "rewards/RewardedVideoAdManager.h"

namespace {

TestWorld::Builder MakeBuilder(const RewardsWorld::Settings& settings) {
  TestWorld::Builder builder;
  builder.WithPinnedClock().WithLogCapture().WithSetting("ad_load_seconds", "0.25");
  builder.WithSetting("store_answer_seconds", "0.1");
  for (const auto& [key, value] : settings) builder.WithSetting(key, value);
  builder.WithCanvases({"GameCanvas", "AutoPlayCanvas"});
  return builder;
}

// These callbacks are static and outlive a world; left in place, one set during an earlier test
// could be called in the next.
void ForgetOpeners() {
  Shiro::openers = {};
  AttackPanel::onSearchBushoName = {};
  MapPanel::openers = {};
}

}  // namespace

RewardsWorld::RewardsWorld(const Settings& settings) : TestWorld(MakeBuilder(settings)) { ForgetOpeners(); }

RewardsWorld::~RewardsWorld() { ForgetOpeners(); }

bool RewardsWorld::IsVideoLoaded() const {
  const auto* ads = RewardedVideoAdManager::Instance();
  // Without a manager the answer is false, so a test may ask at any time.
  return ads && ads->IsLoaded();
}

void RewardsWorld::StartWithBalloonFeature() {
  StartCampaign(kHome);
  Scene().Record().AddFeatureReleaseList(901);
  OpenMap();
  Run(0.5);
}

void RewardsWorld::TakeCastle() {
  GameScene& scene = Scene();
  scene.OnStartBattle();
  scene.Record().AddDays(10);
  scene.OnFinishBattle(0);
  scene.OnOccupation(kTaken, {});
  MapPanel::Instance->OnOccupation(*scene.Data().GetShiroDataItem(kTaken), {}, 10, 30);
  Run(5);
  TapBackdrop();  // the evaluation closes
  Run(12);        // the newcomers, the region framed again, the menu
}

void RewardsWorld::StartVideo() {
  const auto tapped = Driver().Tap(kHomeBalloon);
  // A failed ASSERT leaves just this helper; the calling test records the failure and goes on with
  // its next line.
  ASSERT_TRUE(tapped.ok) << tapped.message;
  const auto shown = Driver().WaitFor(kVideo, 5);
  ASSERT_TRUE(shown.ok) << shown.message;
}

void RewardsWorld::WatchAndClose(double seconds) {
  Run(seconds);
  const auto closed = Driver().Tap(kVideoClose);
  ASSERT_TRUE(closed.ok) << closed.message;
  Run(0.5);
}
