// The attack command plays the war animation on the map, from the menu's button up
// to the moment the siege opens: the home castle called to arms, the target
// marked, zoomed and declared, then the siege.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "MapWorld.h"
#include "battle/AttackPanel.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/Shiro.h"
#include "data/ShiroDataItem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"

namespace {

float Off(const Shiro& shiro, const MapPanel& map) {
  const eng::Vec2 at = shiro.GetNode().Rect().WorldPosition();
  return std::hypot(at.x - map.centerPos.x, at.y - map.centerPos.y);
}

bool Shown(const eng::Image* image) {
  return image->GetNode().ActiveInHierarchy() && image->GetNode().Rect().localScale.x > 0.01f &&
         image->color.a > 0;
}

// What the map looked like when the siege was opened.
struct SiegeMoment {
  int shiroId = 0;
  double time = 0;
  float scale = 0;
  float targetOffCentre = 0;
  std::string bubbleText;
  bool bubbleShown = false;
  bool crosshairShown = false;
  std::string music;
};

class MapWar : public ::testing::Test {
 protected:
  void SetUp() override {
    world.StartCampaign(404);
    world.OpenMap();
    world.OpenMenu();
  }

  // Taps the attack button; returns the game time at which the command ran.
  double Attack() {
    EXPECT_TRUE(world.Driver().Tap("GameCanvas/MapMenuPanel/**/attackButton"));
    while (MapMenuPanel::Instance && eng::Time::GameTime() < 5) world.Driver().RunFrame();
    return eng::Time::GameTime();
  }
  void RunUntil(double t) {
    while (eng::Time::GameTime() < t) world.Driver().RunFrame();
  }

  MapWorld world;
};

TEST_F(MapWar, PlaysFromTheHomeCastleToTheSiegeOfTheNearestCastle) {
  std::vector<SiegeMoment> sieges;
  Shiro::openers.siege = [this, &sieges](const ShiroDataItem& record) {
    const MapPanel& map = *MapPanel::Instance;
    const Shiro& target = world.Marker(record.Id);
    sieges.push_back({record.Id, eng::Time::GameTime(), map.GetNode().Rect().localScale.x, Off(target, map),
                      target.fukidashiText->text, Shown(target.fukidashiImage), Shown(target.targetIconImage),
                      eng::Audio::Instance().CurrentMusic()});
  };
  const MapPanel& map = *MapPanel::Instance;
  const Shiro& home = world.Marker(404);
  const Shiro& target = world.Marker(405);

  const double start = Attack();
  EXPECT_EQ(MapMenuPanel::Instance, nullptr) << "the menu closes for the war";
  EXPECT_GE(world.CountSe(7), 1);

  RunUntil(start + 0.95);  // the home castle in the middle, its bubble up
  EXPECT_LT(Off(home, map), 1.0f);
  EXPECT_TRUE(Shown(home.fukidashiImage));
  EXPECT_FALSE(Shown(target.targetIconImage));

  RunUntil(start + 1.8);  // the crosshair on the target
  EXPECT_TRUE(Shown(target.targetIconImage));
  EXPECT_TRUE(sieges.empty());

  RunUntil(start + 6);
  ASSERT_EQ(sieges.size(), 1u);
  const SiegeMoment& siege = sieges.front();
  EXPECT_EQ(siege.shiroId, 405);
  EXPECT_NEAR(siege.time - start, 4.0, 0.05);
  EXPECT_FLOAT_EQ(siege.scale, Shiro::kTargetFocusScale);
  EXPECT_LT(siege.targetOffCentre, 1.0f);
  EXPECT_EQ(siege.bubbleText, "開戦");
  EXPECT_TRUE(siege.bubbleShown);
  EXPECT_FALSE(siege.crosshairShown) << "gone before the war is declared";
  EXPECT_EQ(siege.music, SoundManager::BgmName(1));

  // Afterwards both bubbles are down; the target stands in the owned colours
  // without being owned.
  EXPECT_FALSE(home.fukidashiImage->GetNode().ActiveSelf());
  EXPECT_FALSE(target.fukidashiImage->GetNode().ActiveSelf());
  EXPECT_FALSE(target.targetIconImage->GetNode().ActiveSelf());
  EXPECT_EQ(target.buttonImage->color, eng::Color::White());
  EXPECT_EQ(target.iconImage->color, eng::Color::White());
  EXPECT_FALSE(target.hataImage->GetNode().ActiveSelf());
  EXPECT_EQ(world.Scene().Record().GetOwnedShiroIdList(), std::vector<int>{404});
}

TEST_F(MapWar, TheWarOpensTheSiegeOfTheTarget) {
  Attack();
  world.Run(6);
  EXPECT_TRUE(world.Logged("war on 吉田城 (405)"));
  ASSERT_NE(AttackPanel::Instance, nullptr);
  EXPECT_EQ(AttackPanel::Instance->GetSiege().GetShiro()->Id, 405);
}

TEST_F(MapWar, TheCallToArmsTakesTheAdBalloonAway) {
  Shiro::openers.adBalloon = [](eng::Node& marker) {
    marker.CreateChild(std::string(Shiro::kAdBalloonName));
  };
  world.Scene().Record().AddFeatureReleaseList(901);
  Shiro& home = world.Marker(404);
  MapPanel::Instance->OfferAdBalloon(home);
  ASSERT_NE(home.AdBalloon(), nullptr);
  Attack();
  world.Run(0.1);
  EXPECT_EQ(home.AdBalloon(), nullptr);
}

// Wherever the home castle stands, its "出陣じゃ！" bubble leaves the target's name and
// crosshair in sight: above the castle, or below it when above would cover them.
TEST(MapWarBubble, TheHomeCastlesBubbleNeverHidesTheTarget) {
  int below = 0;
  for (int areaId = 1; areaId <= 8; ++areaId) {
    MapWorld world;
    world.Scene().SetAreaId(areaId);
    MapPanel* map = MapPanel::CreateInstance(&world.Canvas());
    world.Driver().RunFrame();
    for (Shiro* home : map->shiroList) {
      world.Scene().Record().SetOwnedShiroIdList({home->GetId()});
      Shiro* target = map->FindAttackTarget();
      ASSERT_NE(target, nullptr);
      home->PlaceBubbleAwayFrom(*target);
      const eng::Rect bubble = home->fukidashiImage->GetNode().Rect().WorldRect();
      for (const eng::Node* part : {&target->nameText->GetNode(), &target->targetIconImage->GetNode()}) {
        const eng::Rect r = part->Rect().WorldRect();
        const bool overlap = bubble.Left() < r.Right() && r.Left() < bubble.Right() &&
                             bubble.Bottom() < r.Top() && r.Bottom() < bubble.Top();
        EXPECT_FALSE(overlap) << "castle " << home->GetId() << " over " << part->Name() << " of "
                              << target->GetId();
      }
      below += home->fukidashiImage->GetNode().Rect().pivot.y > 0.5f;
    }
  }
  EXPECT_GT(below, 0) << "some castle has its target right above it";
}

}  // namespace
