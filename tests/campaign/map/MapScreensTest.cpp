// Pictures of the map screens as a player sees them (written beside the test run,
// or into TOMOKAZE_SCREENS_DIR): the castles at start selection, the command menu
// with every command, low rice, and the war declared on the target castle.
#include <gtest/gtest.h>

#include "MapWorld.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "engine/core/Time.h"
#include "hub/GameScene.h"

namespace {

TEST(MapScreens, StartSelection) {
  MapWorld world;
  world.Scene().SetAreaId(4);
  world.OpenMap(false).OnNewGame();
  world.Screenshot("map-start");
}

TEST(MapScreens, CommandMenuWithEveryCommand) {
  MapWorld world;
  world.Scene().Record().AddTutorialHistoryList(300);
  world.StartCampaign(404);
  world.Scene().Record().SetOwnedShiroIdList({404, 405});
  world.Scene().Record().AddClearedAreaList(3);
  world.Scene().Record().AddItem(120, 1);
  world.Scene().Record().AddItem(130, 1);
  world.OpenMap();
  world.OpenMenu();
  world.Run(0.5);
  world.Screenshot("map-menu");
}

TEST(MapScreens, LowRice) {
  MapWorld world;
  world.StartCampaign(106);
  world.Scene().Record().SetKomeCount(3);
  world.OpenMap();
  world.OpenMenu();
  world.Run(0.2);
  world.Screenshot("map-menu-low-rice");
}

TEST(MapScreens, OfferingQuestion) {
  MapWorld world;
  world.Scene().Record().AddTutorialHistoryList(300);
  world.Scene().Record().AddClearedAreaList(2);
  world.StartCampaign(404);
  world.OpenMap();
  world.OpenMenu();
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/MapMenuPanel/**/kenjyoButton"));
  world.Run(1.5);
  world.Screenshot("map-kenjyo");
}

TEST(MapScreens, WarDeclared) {
  MapWorld world;
  world.StartCampaign(404);
  world.OpenMap();
  world.OpenMenu();
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/MapMenuPanel/**/attackButton"));
  world.Run(0.4 + 3.8);
  world.Screenshot("map-war");
}

}  // namespace
