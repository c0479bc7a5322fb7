// The map as the player meets it: every castle of the region at its place on the
// right picture, the region framed in the middle at its zoom, castles focused,
// and the campaign's next step after each turn.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "MapWorld.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/Shiro.h"
#include "data/ShiroDataItem.h"
#include "engine/core/Paths.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Scene.h"
#include "hub/GameScene.h"
#include "rules/campaign/MapRules.h"
#include "screens/newcomer/NewComerPanel.h"

namespace {

// Slack for places and sizes taken straight from the data. Places reached by panning and zooming
// get a wider 0.5 in the tests below.
constexpr float kNear = 0.05f;

// Reads the index from the assets folder in force at the moment of the call, so a MapWorld must
// have set that folder first. A missing or broken file makes parse throw, which fails the test.
nlohmann::json PictureIndex() {
  std::ifstream in(eng::Paths::AssetsDir() / "Sprites" / "map" / "map.json");
  return nlohmann::json::parse(in);
}

class MapPanelRegions : public ::testing::TestWithParam<int> {};

TEST_P(MapPanelRegions, CastlesStandAtTheirPlacesOnTheRegionPicture) {
  MapWorld world;
  const int areaId = GetParam();
  world.Scene().SetAreaId(areaId);
  MapPanel& map = world.OpenMap(false);

  const auto castles = world.CastlesOf(areaId);
  ASSERT_EQ(map.shiroList.size(), castles.size());
  ASSERT_FALSE(castles.empty());
  // The region picture comes first in the layer, then the markers in master order,
  // then their names above them all.
  const auto& children = map.mapLayer->Children();
  ASSERT_EQ(children.size(), castles.size() + 2);
  EXPECT_EQ(children.front()->Name(), "areaImage");
  EXPECT_EQ(children.back().get(), map.nameLayer);
  for (size_t i = 0; i < castles.size(); ++i) {
    SCOPED_TRACE(castles[i]->Name);
    EXPECT_EQ(map.shiroList[i]->GetId(), castles[i]->Id);
    EXPECT_EQ(children[i + 1].get(), &map.shiroList[i]->GetNode());
    EXPECT_EQ(children[i + 1]->Name(), "Shiro_" + std::to_string(castles[i]->Id));
    const eng::Vec2 at = map.shiroList[i]->GetNode().Rect().LocalPosition();
    EXPECT_NEAR(at.x, castles[i]->PosX, kNear);
    EXPECT_NEAR(at.y, castles[i]->PosY, kNear);
    // The name plate stands at its castle, overlapping the marker's round plate.
    const std::string name = "GameCanvas/MapPanel/mapLayer/nameLayer/Name_" + std::to_string(castles[i]->Id);
    EXPECT_EQ(world.Driver().ReadText(name), castles[i]->Name);
    const eng::Rect plate = world.Driver().Find(name)->Rect().WorldRect();
    const eng::Rect marker = map.shiroList[i]->buttonImage->GetNode().Rect().WorldRect();
    EXPECT_TRUE(plate.Left() < marker.Right() && marker.Left() < plate.Right() &&
                plate.Bottom() < marker.Top() && marker.Bottom() < plate.Top());
  }

  // Both pictures cover their rectangles of map units: the layer the whole country
  // (its pivot on the map's origin), the region picture its own part.
  const auto index = PictureIndex()["pictures"];
  const auto& all = index["map/map_all"];
  const eng::Rect layer = map.mapLayer->Rect().LocalRect();
  EXPECT_NEAR(layer.x, all["x"].get<float>(), kNear);
  EXPECT_NEAR(layer.y, all["y"].get<float>(), kNear);
  EXPECT_NEAR(layer.width, all["width"].get<float>(), kNear);
  const std::string areaName = "map/map_area" + std::to_string(areaId);
  const auto& area = index[areaName];
  ASSERT_TRUE(map.areaImage->GetNode().ActiveSelf());
  EXPECT_EQ(map.areaImage->sprite, areaName);
  const eng::Rect areaRect = map.areaImage->GetNode().Rect().LocalRect();
  const eng::Vec2 areaAt = map.areaImage->GetNode().Rect().LocalPosition();
  EXPECT_NEAR(areaAt.x + areaRect.x, area["x"].get<float>(), kNear);
  EXPECT_NEAR(areaAt.y + areaRect.y, area["y"].get<float>(), kNear);
  EXPECT_NEAR(areaRect.width, area["width"].get<float>(), kNear);
  EXPECT_NEAR(areaRect.height, area["height"].get<float>(), kNear);
}

TEST_P(MapPanelRegions, FramingCentresTheCastlesBoundingBoxAtTheRegionZoom) {
  MapWorld world;
  const int areaId = GetParam();
  world.Scene().SetAreaId(areaId);
  MapPanel& map = world.OpenMap(false);

  std::vector<eng::Vec2> points;
  // OpenMap has already let the framing run out, so these are the markers' final places on screen.
  for (const Shiro* s : map.shiroList) points.push_back(s->GetNode().Rect().WorldPosition());
  // The framing rule is applied again to the moved markers. If the map framed them properly, their
  // bounding box now has its middle at centerPos.
  const eng::Vec2 centre = MapRules::FrameCenter(points);
  EXPECT_NEAR(centre.x, map.centerPos.x, 0.5f);
  EXPECT_NEAR(centre.y, map.centerPos.y, 0.5f);
  EXPECT_NEAR(map.centerPos.x, eng::Scene::kWidth / 2, kNear);
  EXPECT_NEAR(map.centerPos.y, eng::Scene::kHeight / 2, kNear);
  EXPECT_FLOAT_EQ(map.GetNode().Rect().localScale.x, MapRules::GetAreaZoom(areaId));
  EXPECT_FLOAT_EQ(map.GetNode().Rect().localScale.y, MapRules::GetAreaZoom(areaId));
  // Every castle of the region is on screen.
  for (const eng::Vec2& p : points) {
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, eng::Scene::kWidth);
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, eng::Scene::kHeight);
  }
}

// The end of the range is left out, so this runs regions 1 to 8.
INSTANTIATE_TEST_SUITE_P(EveryRegion, MapPanelRegions, ::testing::Range(1, 9));

// A new map is framed before it is seen: from its first frame on screen it shows
// the region at the region's zoom, fading in, and input waits for the fade.
TEST(MapPanel, ANewMapIsFramedAtOnceThenFadesIn) {
  MapWorld world;
  world.Scene().SetAreaId(4);
  MapPanel* map = MapPanel::CreateInstance(&world.Canvas());
  std::vector<eng::Vec2> castles;
  bool called = false;
  map->FocusArea([&called] { called = true; });
  world.Driver().RunFrame();
  const eng::OpacityGroup& group = *map->GetNode().Get<eng::OpacityGroup>();
  EXPECT_FLOAT_EQ(map->GetNode().Rect().localScale.x, MapRules::GetAreaZoom(4)) << "no small country first";
  for (const Shiro* shiro : map->shiroList) castles.push_back(shiro->GetNode().Rect().WorldPosition());
  const eng::Vec2 centre = MapRules::FrameCenter(castles);
  EXPECT_NEAR(centre.x, map->centerPos.x, 0.5f);
  EXPECT_NEAR(centre.y, map->centerPos.y, 0.5f);
  EXPECT_LT(group.alpha, 0.2f);
  EXPECT_FALSE(world.Scene().IsEnabledEventSystem());
  world.Screenshot("map-reveal-start");
  world.Run(MapPanel::kRevealTime);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_TRUE(called);
  EXPECT_TRUE(world.Scene().IsEnabledEventSystem());
  EXPECT_FALSE(map->IsMoving());
}

// Framing again closes input while the map moves and opens it again before the callback.
TEST(MapPanel, FramingBlocksInputUntilTheZoomEnds) {
  MapWorld world;
  world.Scene().SetAreaId(4);
  MapPanel* map = MapPanel::CreateInstance(&world.Canvas());
  map->FocusArea({});
  world.Run(MapPanel::kRevealTime + 0.1);
  map->GetNode().Rect().localScale = {1, 1};  // as after a castle's zoom
  std::vector<float> scalesAtCallback;
  bool inputAtCallback = false;
  map->FocusArea([&] {
    scalesAtCallback.push_back(map->GetNode().Rect().localScale.x);
    inputAtCallback = world.Scene().IsEnabledEventSystem();
  });
  world.Run(0.6);
  EXPECT_FALSE(world.Scene().IsEnabledEventSystem());
  EXPECT_TRUE(map->IsMoving());
  EXPECT_TRUE(scalesAtCallback.empty());
  world.Run(0.6);
  EXPECT_EQ(scalesAtCallback, std::vector<float>{MapRules::GetAreaZoom(4)});
  EXPECT_TRUE(inputAtCallback);
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
  EXPECT_FALSE(map->IsMoving());
}

TEST(MapPanel, AMapGoneMidFramingGivesInputBack) {
  MapWorld world;
  world.Scene().SetAreaId(4);
  MapPanel* map = MapPanel::CreateInstance(&world.Canvas());
  bool called = false;
  map->FocusArea([&called] { called = true; });
  world.Run(0.3);
  ASSERT_FALSE(world.Scene().IsEnabledEventSystem());
  // The map goes while it holds the input closed. Unless its going opens the input again, no tap
  // would reach the game any more.
  map->GetNode().Destroy();
  // Long enough for the whole framing to have ended, so a callback that outlived the map would
  // have shown itself by now.
  world.Run(1.5);
  EXPECT_TRUE(world.Scene().IsEnabledEventSystem());
  EXPECT_FALSE(called);
}

// A damaged picture index costs the map its pictures' placement, nothing else.
TEST(MapPanel, DamagedPictureIndexIsReportedAndTheMapStillWorks) {
  for (const char* text : {"", "{not json", R"({"pictures": {"map/map_all": {"x": "west"}}})",
                           R"({"pictures": {"map/map_all": {"x": 0, "y": 0, "width": 0, "height": 0}}})"}) {
    MapWorld world;
    eng::Paths::SetAssetsDir(world.AssetsWithPictureIndex(text));
    world.StartCampaign(404);
    MapPanel& map = world.OpenMap();
    EXPECT_TRUE(world.Logged("no rectangle for map/map_all")) << text;
    EXPECT_FALSE(map.areaImage->GetNode().ActiveSelf()) << text;
    EXPECT_EQ(map.shiroList.size(), 9u);
    ASSERT_NE(map.FindAttackTarget(), nullptr);
    EXPECT_EQ(map.FindAttackTarget()->GetId(), 405);
    EXPECT_FLOAT_EQ(map.GetNode().Rect().localScale.x, MapRules::GetAreaZoom(4));
  }
}

// A region id without castles (a broken record) must not throw the map away or
// start a war.
TEST(MapPanel, ARegionWithoutCastlesStaysPutAndNoWarStarts) {
  MapWorld world;
  world.Scene().SetAreaId(0);
  MapPanel* map = MapPanel::CreateInstance(&world.Canvas());
  // Noted before framing, because the middle of no castles is given as (0, 0), and a map that took
  // this for a real place would slide away.
  const eng::Vec2 layer = map->mapLayer->Rect().WorldPosition();
  bool framed = false;
  map->FocusArea([&framed] { framed = true; });
  world.Run(1.2);
  // The callback must run even with nothing to frame, or whatever waits for the map would wait
  // forever.
  EXPECT_TRUE(framed);
  EXPECT_TRUE(map->shiroList.empty());
  EXPECT_FALSE(map->areaImage->GetNode().ActiveSelf());
  EXPECT_NEAR(map->mapLayer->Rect().WorldPosition().x, layer.x, 0.01f);
  EXPECT_NEAR(map->mapLayer->Rect().WorldPosition().y, layer.y, 0.01f);
  map->OnClickAttackButton();
  // Five seconds outlast the four that a war takes to reach its siege, so a war started by mistake
  // would have had time to show.
  world.Run(5);
  EXPECT_TRUE(world.Logged("the home castle is not on the map"));
  EXPECT_TRUE(world.Scene().IsEnabledEventSystem());
}

// A focused castle comes to the middle; the callback runs as the zoom begins, and
// input stays open throughout.
TEST(MapPanel, FocusingACastleCentresItThenZooms) {
  MapWorld world;
  world.StartCampaign(404);
  MapPanel& map = world.OpenMap();
  Shiro& castle = world.Marker(408);
  const float before = map.GetNode().Rect().localScale.x;
  std::vector<float> scalesAtCallback;
  float offAtCallback = -1;
  map.FocusShiro(castle, 7, [&] {
    scalesAtCallback.push_back(map.GetNode().Rect().localScale.x);
    const eng::Vec2 at = castle.GetNode().Rect().WorldPosition();
    offAtCallback = std::hypot(at.x - map.centerPos.x, at.y - map.centerPos.y);
  });
  world.Run(0.3);
  EXPECT_TRUE(world.Scene().IsEnabledEventSystem());
  world.Run(1);
  // The zoom must still be the region's 5.5 when the callback runs, and 7 only at the end. The
  // single entry also proves that the callback ran, once.
  EXPECT_EQ(scalesAtCallback, std::vector<float>{before});
  EXPECT_LT(offAtCallback, 0.5f);
  EXPECT_FLOAT_EQ(map.GetNode().Rect().localScale.x, 7);
  // Measured a second time because scaling can carry a castle off the middle even when it was
  // centred before the zoom.
  const eng::Vec2 at = castle.GetNode().Rect().WorldPosition();
  EXPECT_NEAR(at.x, map.centerPos.x, 0.5f);
  EXPECT_NEAR(at.y, map.centerPos.y, 0.5f);
}

TEST(MapPanel, RewardedWarlordIsPresented) {
  MapWorld world;
  world.StartCampaign(404);
  MapPanel& map = world.OpenMap();
  // StartCampaign has emptied the newcomer list, so this warlord is the only one waiting to be
  // presented.
  JoinBushoInfo join{4051, JoinBushoInfo::Sikan};
  world.Scene().JoinBusho(join);
  map.OnRewardedVideoAd();
  world.Run(0.5);
  EXPECT_NE(NewComerPanel::Instance, nullptr);
  // No tap is sent: the panel has to close by itself within these ten seconds.
  world.Run(10);
  EXPECT_EQ(NewComerPanel::Instance, nullptr);
  EXPECT_TRUE(world.Scene().newComerList.empty());
  EXPECT_EQ(MapMenuPanel::Instance, nullptr) << "nothing follows";
}

}  // namespace
