// After a castle falls the map plays the occupation: the evaluation, the new flag,
// the newcomers, the region framed again, and then whatever comes next: the menu,
// the clear screen or the game-over screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapWorld.h"
#include "campaign/GameScene.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/MapRules.h"
#include "campaign/map/Shiro.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "guidance/SoundManager.h"
#include "screens/newcomer/NewComerPanel.h"

namespace {

struct EvalCall {
  int shiroId = 0;
  int elapsedDays = 0;
  int eval = 0;
};

class MapOccupation : public ::testing::Test {
 protected:
  void SetUp() override {
    world.StartCampaign(404);
    MapPanel::openers.eval = [this](const ShiroDataItem& shiro, int days, int eval,
                                    std::function<void()> gone) {
      evals.push_back({shiro.Id, days, eval});
      closeEval = std::move(gone);
    };
    MapPanel::openers.gameOver = [this](eng::Node&) { ++gameOvers; };
    MapPanel::openers.gameClear = [this](eng::Node&) { ++gameClears; };
  }

  // The siege took `shiroId` after `days`: the campaign events, then the map.
  void Take(int shiroId, int days, int eval) {
    GameScene& scene = world.Scene();
    scene.OnStartBattle();
    scene.AddDays(days);
    scene.OnFinishBattle(0);
    scene.OnOccupation(shiroId, {});
    MapPanel::Instance->OnOccupation(*scene.Data().GetShiroDataItem(shiroId), {}, days, eval);
  }
  void CloseEval() {
    ASSERT_TRUE(closeEval);
    closeEval();
  }

  MapWorld world;
  std::vector<EvalCall> evals;
  std::function<void()> closeEval;
  int gameOvers = 0;
  int gameClears = 0;
};

TEST_F(MapOccupation, EvaluationThenTheFlagThenNewcomersThenTheMenu) {
  MapPanel& map = world.OpenMap();
  SoundManager::Instance()->PlayBgm(1);  // the siege's music
  JoinBushoInfo join{4052, JoinBushoInfo::Sikan};
  Take(405, 30, 2);
  world.Scene().JoinBusho(join);
  EXPECT_GE(world.CountSe(25), 1);

  world.Run(0.6);
  ASSERT_EQ(evals.size(), 1u);
  EXPECT_EQ(evals[0].shiroId, 405);
  EXPECT_EQ(evals[0].elapsedDays, 30);
  EXPECT_EQ(evals[0].eval, 2);
  world.Run(3);  // the evaluation stays as long as the player looks at it
  EXPECT_FALSE(world.Marker(405).IsOwnedLook());
  EXPECT_EQ(NewComerPanel::Instance, nullptr);
  EXPECT_EQ(eng::Audio::Instance().CurrentMusic(), SoundManager::BgmName(0)) << "map music after the fade";

  CloseEval();
  world.Run(0.2);
  const Shiro& taken = world.Marker(405);
  EXPECT_TRUE(taken.IsOwnedLook());
  EXPECT_TRUE(taken.hataImage->GetNode().ActiveSelf());
  EXPECT_TRUE(world.Marker(404).IsOwnedLook());
  EXPECT_FALSE(world.Marker(406).IsOwnedLook());
  ASSERT_NE(NewComerPanel::Instance, nullptr) << "the warlord who entered service is presented";
  EXPECT_EQ(MapMenuPanel::Instance, nullptr);

  world.Run(12);  // the newcomer moves on by itself, the region is framed again
  EXPECT_EQ(NewComerPanel::Instance, nullptr);
  ASSERT_NE(MapMenuPanel::Instance, nullptr);
  EXPECT_FLOAT_EQ(map.GetNode().Rect().localScale.x, MapRules::GetAreaZoom(4));
  EXPECT_EQ(gameOvers + gameClears, 0);
}

TEST_F(MapOccupation, NoRiceLeftEndsTheCampaign) {
  world.OpenMap();
  world.Scene().Record().SetKomeCount(0);
  Take(405, 30, 2);
  world.Run(1);
  CloseEval();
  world.Run(3);
  EXPECT_EQ(world.Scene().GetGameOverReason(), 1);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(MapMenuPanel::Instance, nullptr);
}

// Taking the last castle wins the region even when it left no rice.
TEST_F(MapOccupation, TheLastCastleWinsEvenWithoutRice) {
  world.Scene().Record().SetOwnedShiroIdList({404, 401, 402, 403, 406, 407, 408});
  world.OpenMap();
  world.Scene().Record().SetKomeCount(0);
  Take(405, 30, 3);
  world.Run(1);
  CloseEval();
  world.Run(3);
  EXPECT_EQ(gameClears, 1);
  EXPECT_EQ(gameOvers, 0);
  EXPECT_EQ(MapMenuPanel::Instance, nullptr);
}

TEST_F(MapOccupation, AdBalloonAppearsOverTheHomeCastleOnceTheDailyRewardIsReleased) {
  for (const bool released : {false, true}) {
    MapWorld fresh;
    fresh.StartCampaign(404);
    if (released) fresh.Scene().AddFeatureReleaseList(901);
    Shiro::openers.adBalloon = [](eng::Node& marker) {
      marker.CreateChild(std::string(Shiro::kAdBalloonName));
    };
    fresh.OpenMap();
    GameScene& scene = fresh.Scene();
    scene.OnStartBattle();
    scene.OnFinishBattle(0);
    scene.OnOccupation(405, {});
    MapPanel::Instance->OnOccupation(*scene.Data().GetShiroDataItem(405), {}, 10, 3);
    fresh.Run(3);
    EXPECT_EQ(fresh.Marker(404).AdBalloon() != nullptr, released);
    EXPECT_EQ(fresh.Marker(405).AdBalloon(), nullptr);
  }
}

// Until the results screens exist, the occupation says what the evaluation would
// show, and a won region is recorded before the game returns to the title.
TEST(MapOccupationWithoutResultScreens, LogsTheEvaluationAndRecordsTheClear) {
  MapWorld world;
  world.StartCampaign(404);
  world.Scene().Record().SetOwnedShiroIdList({404, 401, 402, 403, 406, 407, 408});
  world.OpenMap();
  const GameScene* before = &world.Scene();
  GameScene& scene = world.Scene();
  scene.OnStartBattle();
  scene.OnFinishBattle(0);
  scene.OnOccupation(405, {});
  MapPanel::Instance->OnOccupation(*scene.Data().GetShiroDataItem(405), {}, 40, 3);
  world.Run(4);
  EXPECT_TRUE(world.Logged("evaluation of 吉田城: 40 days, 3"));
  EXPECT_NE(GameScene::Instance(), before) << "back at the title";
  EXPECT_EQ(world.Scene().GetClearedAreaList(), std::vector<int>{4});
  EXPECT_TRUE(world.Scene().IsNewGame());
}

TEST(MapGameOver, TheLostSiegeShowsTheGameOverScreen) {
  MapWorld world;
  world.StartCampaign(404);
  int gameOvers = 0;
  MapPanel::openers.gameOver = [&gameOvers](eng::Node&) { ++gameOvers; };
  world.OpenMap();
  world.Scene().OnStartBattle();
  world.Scene().OnFinishBattle(2);
  MapPanel::Instance->OnGameOver();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(MapMenuPanel::Instance, nullptr);
}

}  // namespace
