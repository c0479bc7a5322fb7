// A castle marker: what it shows, its owned look, what a tap does in each mode,
// and the video-ad balloon over the home castle.
#include <gtest/gtest.h>

#include <vector>

#include "MapWorld.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/Shiro.h"
#include "data/ShiroDataItem.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "hub/GameScene.h"

namespace {

const std::vector<int> kRegion4 = {401, 402, 403, 404, 405, 406, 407, 408};

// The reward is recorded before the map opens, and only for 402, so the other castles of the
// region serve as the counter-check. The map is open but start selection has not begun, hence mode
// None and no flag, bubble or crosshair.
TEST(Shiro, ShowsItsNameAndTheCompletionMarkOnlyOnceItsRewardWasCollected) {
  MapWorld world;
  world.Scene().Record().AddCompRewardObtainedList(402);
  world.Scene().SetAreaId(4);
  world.OpenMap(false);
  for (const ShiroDataItem* record : world.CastlesOf(4)) {
    SCOPED_TRACE(record->Name);
    Shiro& shiro = world.Marker(record->Id);
    EXPECT_EQ(shiro.GetNode().Name(), "Shiro_" + std::to_string(record->Id));
    EXPECT_EQ(shiro.nameText->text, record->Name);
    EXPECT_TRUE(world.Driver().IsVisible(shiro.nameText->GetNode()));
    EXPECT_EQ(shiro.GetMode(), Shiro::kMode::None);
    EXPECT_FALSE(shiro.hataImage->GetNode().ActiveSelf());
    EXPECT_FALSE(shiro.fukidashiImage->GetNode().ActiveSelf());
    EXPECT_FALSE(shiro.targetIconImage->GetNode().ActiveSelf());
    EXPECT_EQ(shiro.compMarkImage->GetNode().ActiveSelf(), record->Id == 402);
  }
}

TEST(Shiro, OwnedCastlesAreWhiteWithAFlagAndTheOthersGrey) {
  MapWorld world;
  world.StartCampaign(404);
  // Ownership and reward are crossed on purpose: 401 has both, 404 is only owned, 403 only has the
  // reward, and the rest have neither.
  world.Scene().Record().SetOwnedShiroIdList({404, 401});
  world.Scene().Record().AddCompRewardObtainedList(401);
  world.Scene().Record().AddCompRewardObtainedList(403);
  world.OpenMap();
  for (int id : kRegion4) {
    SCOPED_TRACE(id);
    const Shiro& shiro = world.Marker(id);
    const bool owned = id == 404 || id == 401;
    EXPECT_EQ(shiro.GetMode(), Shiro::kMode::Attack);
    EXPECT_EQ(shiro.hataImage->GetNode().ActiveSelf(), owned);
    EXPECT_FALSE(shiro.button->interactable);
    EXPECT_EQ(shiro.buttonImage->color, owned ? eng::Color::White() : Shiro::kNotOwnedButtonColor);
    EXPECT_EQ(shiro.iconImage->color, owned ? eng::Color::White() : Shiro::kNotOwnedColor);
    // The mark's colour follows ownership alone. It is checked even on castles without the reward,
    // such as 404, which expects white, while 403 has the reward and still expects grey.
    EXPECT_EQ(shiro.compMarkImage->color, owned ? eng::Color::White() : Shiro::kNotOwnedColor);
    EXPECT_TRUE(shiro.nameText->GetNode().ActiveSelf());
  }
}

// Start selection: a tap on any castle of the region starts the campaign there.
TEST(Shiro, TapInStartSelectionStartsTheCampaignAtThatCastle) {
  // A new world for each castle, because the first tap ends the new game and would leave nothing
  // to select for the next id.
  for (int id : kRegion4) {
    MapWorld world;
    world.Scene().SetAreaId(4);
    MapPanel& map = world.OpenMap(false);
    map.OnNewGame();
    ASSERT_TRUE(world.Driver().Tap(MapWorld::MarkerPath(id))) << id;
    EXPECT_FALSE(world.Scene().Record().IsNewGame()) << id;
    EXPECT_EQ(world.Scene().Record().GetOwnedShiroIdList(), std::vector<int>{id});
    EXPECT_EQ(world.Scene().Record().GetPlayCount(), 1);
  }
}

// Until the map leaves start selection, a second castle tapped must not start a
// second campaign over the first one.
TEST(Shiro, SecondTapInStartSelectionChangesNothing) {
  MapWorld world;
  world.Scene().SetAreaId(4);
  MapPanel& map = world.OpenMap(false);
  map.OnNewGame();
  // OnClick is called directly, so both clicks reach the markers with no frame run between them,
  // before the map can react to the first.
  world.Marker(403).OnClick();
  // Taken after the first click, so that whatever the second one adds to the history shows up as a
  // difference.
  const auto history = world.Scene().Record().GetHistory();
  world.Marker(401).OnClick();
  EXPECT_EQ(world.Scene().Record().GetOwnedShiroIdList(), std::vector<int>{403});
  EXPECT_EQ(world.Scene().Record().GetPlayCount(), 1);
  EXPECT_EQ(world.Scene().Record().GetHistory(), history);
}

TEST(Shiro, TapsDoNothingBeforeStartSelectionAndWhileTheCampaignIsUnderWay) {
  MapWorld world;
  int sieges = 0;
  // Installed after the world is built, since its constructor empties the openers.
  Shiro::openers.siege = [&sieges](const ShiroDataItem&) { ++sieges; };
  world.Scene().SetAreaId(4);
  world.OpenMap(false);
  // The tap itself has to succeed; only then does the unchanged record show that the marker
  // ignored it.
  ASSERT_TRUE(world.Driver().Tap(MapWorld::MarkerPath(402)));
  EXPECT_TRUE(world.Scene().Record().IsNewGame()) << "mode None";

  world.StartCampaign(404);
  // The map was opened before this campaign began, so the markers are refreshed to take up the new
  // state.
  MapPanel::Instance->RefreshShiroAll();
  for (int id : kRegion4) ASSERT_TRUE(world.Driver().Tap(MapWorld::MarkerPath(id))) << id;
  // Gives a siege that opens with a delay time to show up before the count is read.
  world.Run(1);
  EXPECT_EQ(sieges, 0);
  EXPECT_EQ(world.Scene().Record().GetOwnedShiroIdList(), std::vector<int>{404});
  EXPECT_EQ(world.Scene().Record().GetPlayCount(), 1);
}

// The balloon is offered over the home castle in a campaign once the daily reward
// is released, when the ad side has a video to show.
TEST(Shiro, AdBalloonOnlyOverTheHomeCastleWithTheFeatureAndAVideo) {
  // The first row meets all the conditions and each later row breaks exactly one of them, so a
  // failing row names the condition that was not respected.
  const struct {
    const char* what;
    int castle;
    bool attackMode, released, videoReady, expected;
  } cases[] = {
      {"all conditions", 404, true, true, true, true},
      {"not the home castle", 405, true, true, true, false},
      {"start selection", 404, false, true, true, false},
      {"daily reward not yet released", 404, true, false, true, false},
      {"no video loaded", 404, true, true, false, false},
  };
  for (const auto& c : cases) {
    MapWorld world;
    bool videoReady = c.videoReady;
    // Plays the ad side: it hangs a child with the balloon's name on the marker, or nothing when
    // no video is ready. The captured flag lives for one round of the loop, and the world's
    // destructor drops the callback at the end of that same round.
    Shiro::openers.adBalloon = [&videoReady](eng::Node& marker) {
      if (videoReady) marker.CreateChild(std::string(Shiro::kAdBalloonName));
    };
    world.StartCampaign(404);
    if (c.released) world.Scene().Record().AddFeatureReleaseList(901);
    MapPanel& map = world.OpenMap();
    // Puts the map into start selection while the record still holds the campaign from 404, so the
    // castle is the home castle and only the mode is wrong.
    if (!c.attackMode) map.OnNewGame();
    Shiro& shiro = world.Marker(c.castle);
    map.OfferAdBalloon(shiro);
    EXPECT_EQ(shiro.AdBalloon() != nullptr, c.expected) << c.what;
    // A second offer on the same marker must not stack another balloon. AdBalloon() alone could
    // not tell one from two, so the children are counted by name.
    map.OfferAdBalloon(shiro);
    int balloons = 0;
    for (const auto& child : shiro.GetNode().Children()) balloons += child->Name() == Shiro::kAdBalloonName;
    EXPECT_EQ(balloons, c.expected ? 1 : 0) << c.what << ": one balloon at a time";
  }
}

}  // namespace
