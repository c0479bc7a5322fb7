// After a castle falls the map plays the occupation: the evaluation, the new flag,
// the newcomers, the region framed again, and then whatever comes next: the menu,
// the clear screen or the game-over screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapWorld.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/Shiro.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "guidance/TipsPanel.h"
#include "hub/GameScene.h"
#include "rules/campaign/MapRules.h"
#include "screens/clear/GameClearPanel.h"
#include "screens/eval/EvalPanel.h"
#include "screens/newcomer/NewComerPanel.h"

namespace {

class MapOccupation : public ::testing::Test {
 protected:
  void SetUp() override {
    world.StartCampaign(404);
    MapPanel::openers.gameOver = [this](eng::Node&) { ++gameOvers; };
    MapPanel::openers.gameClear = [this](eng::Node&) { ++gameClears; };
  }

  // The siege took `shiroId` after `days`: the campaign events, then the map.
  void Take(int shiroId, int days, int eval) {
    GameScene& scene = world.Scene();
    scene.OnStartBattle();
    scene.Record().AddDays(days);
    scene.OnFinishBattle(0);
    scene.OnOccupation(shiroId, {});
    MapPanel::Instance->OnOccupation(*scene.Data().GetShiroDataItem(shiroId), {}, days, eval);
  }
  // The evaluation opens half a second in and has played out by 5 s; a tap on
  // its backdrop closes it.
  void CloseEval() {
    world.Run(5);
    ASSERT_NE(EvalPanel::Instance, nullptr);
    world.TapBackdrop();
  }

  MapWorld world;
  int gameOvers = 0;
  int gameClears = 0;
};

TEST_F(MapOccupation, EvaluationThenTheFlagThenNewcomersThenTheMenu) {
  MapPanel& map = world.OpenMap();
  SoundManager::Instance()->PlayBgm(1);  // the siege's music
  JoinBushoInfo join{4052, JoinBushoInfo::Sikan};
  Take(405, 30, 30);
  world.Scene().JoinBusho(join);
  EXPECT_GE(world.CountSe(25), 1);

  world.Run(0.6);
  ASSERT_NE(EvalPanel::Instance, nullptr);
  EXPECT_EQ(world.Driver().ReadText("GameCanvas/EvalPanel/**/titleText"), "吉田城攻略");
  world.Run(6);  // the evaluation stays as long as the player looks at it
  EXPECT_NE(EvalPanel::Instance, nullptr);
  EXPECT_FALSE(world.Marker(405).IsOwnedLook());
  EXPECT_EQ(NewComerPanel::Instance, nullptr);
  EXPECT_EQ(eng::Audio::Instance().CurrentMusic(), SoundManager::BgmName(0)) << "map music after the fade";

  CloseEval();
  world.Run(0.8);
  EXPECT_EQ(EvalPanel::Instance, nullptr);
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
  Take(405, 30, 30);
  CloseEval();
  world.Run(3);
  EXPECT_EQ(world.Scene().Record().GetGameOverReason(), 1);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(MapMenuPanel::Instance, nullptr);
}

// Taking the last castle wins the region even when it left no rice.
TEST_F(MapOccupation, TheLastCastleWinsEvenWithoutRice) {
  world.Scene().Record().SetOwnedShiroIdList({404, 401, 402, 403, 406, 407, 408, 409});
  world.OpenMap();
  world.Scene().Record().SetKomeCount(0);
  Take(405, 30, 30);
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
    if (released) fresh.Scene().Record().AddFeatureReleaseList(901);
    Shiro::openers.adBalloon = [](eng::Node& marker) {
      marker.CreateChild(std::string(Shiro::kAdBalloonName));
    };
    fresh.OpenMap();
    GameScene& scene = fresh.Scene();
    scene.OnStartBattle();
    scene.OnFinishBattle(0);
    scene.OnOccupation(405, {});
    MapPanel::Instance->OnOccupation(*scene.Data().GetShiroDataItem(405), {}, 10, 30);
    fresh.Run(5);
    fresh.TapBackdrop();  // the evaluation closes
    fresh.Run(3);
    EXPECT_EQ(fresh.Marker(404).AdBalloon() != nullptr, released);
    EXPECT_EQ(fresh.Marker(405).AdBalloon(), nullptr);
  }
}

// The last castle of the region: after the evaluation the clear screen opens,
// and nothing is recorded before the player leaves it.
TEST(MapOccupationOfTheLastCastle, OpensTheClearScreen) {
  MapWorld world;
  world.StartCampaign(404);
  world.Scene().Record().SetOwnedShiroIdList({404, 401, 402, 403, 406, 407, 408, 409});
  world.OpenMap();
  GameScene& scene = world.Scene();
  scene.OnStartBattle();
  scene.OnFinishBattle(0);
  scene.OnOccupation(405, {});
  MapPanel::Instance->OnOccupation(*scene.Data().GetShiroDataItem(405), {}, 40, 30);
  world.Run(5);
  world.TapBackdrop();
  world.Run(4);
  ASSERT_NE(GameClearPanel::Instance, nullptr);
  EXPECT_EQ(MapMenuPanel::Instance, nullptr);
  EXPECT_EQ(world.Text("GameCanvas/GameClearPanel/**/titleText"), "東海統一");
  EXPECT_TRUE(world.Scene().Record().GetClearedAreaList().empty());
  EXPECT_FALSE(world.Scene().Record().IsNewGame());
}

// Each evaluation the siege can give, as the map plays it: the day count in its
// colour, one lit star per ten points, the beginner hint, and the menu once the
// player has tapped the evaluation away.
TEST_F(MapOccupation, EachEvaluationShowsItsStarsAndColourThenTheMenuReturns) {
  struct Case {
    int days;
    int eval;
    const char* daysText;
    int litStars;
    std::string_view hint;
  };
  const Case cases[] = {
      {120, 30, "<color=#0000C8>120</color>日", 3, EvalPanel::kRankTip},
      {137, 20, "137日", 2, EvalPanel::kJoinTip},
      {241, 10, "<color=#C80000>241</color>日", 1, EvalPanel::kOneStarTip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    MapWorld fresh;
    fresh.StartCampaign(404);
    fresh.OpenMap();
    GameScene& scene = fresh.Scene();
    scene.OnStartBattle();
    scene.Record().AddDays(c.days);
    scene.OnFinishBattle(0);
    scene.OnOccupation(405, {});
    MapPanel::Instance->OnOccupation(*scene.Data().GetShiroDataItem(405), {}, c.days, c.eval);
    fresh.Run(3);  // the days are counting up
    fresh.TapBackdrop();
    fresh.Run(2);
    ASSERT_NE(EvalPanel::Instance, nullptr) << "taps are blocked until the evaluation has played";
    EXPECT_EQ(fresh.Driver().ReadText("GameCanvas/EvalPanel/**/elapsedDaysText"), c.daysText);
    int lit = 0;
    for (const eng::Image* star : EvalPanel::Instance->evalStars) lit += star->sprite == "results/star_on";
    EXPECT_EQ(lit, c.litStars);
    ASSERT_NE(TipsPanel::Instance, nullptr) << "a first campaign gets the hint";
    EXPECT_EQ(TipsPanel::Instance->bodyText->text, c.hint);
    fresh.Screenshot("EvalPanel-" + std::to_string(c.eval));

    fresh.TapBackdrop();
    fresh.Run(3);
    EXPECT_EQ(EvalPanel::Instance, nullptr);
    EXPECT_EQ(TipsPanel::Instance, nullptr) << "the hint goes with the window";
    EXPECT_NE(MapMenuPanel::Instance, nullptr);
    EXPECT_TRUE(fresh.Marker(405).IsOwnedLook());
  }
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
