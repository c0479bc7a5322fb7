// Every siege goes to the unowned castle nearest to the home castle, measured on
// the real map as the panel lays it out.
#include <gtest/gtest.h>

#include <vector>

#include "MapWorld.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/Shiro.h"
#include "engine/scene/Node.h"
#include "hub/GameScene.h"

namespace {

struct TargetCase {
  std::vector<int> owned;  // the home castle first
  int target;              // 0: none left
};

void ExpectTargets(const std::vector<TargetCase>& cases) {
  for (const auto& c : cases) {
    MapWorld world;
    world.StartCampaign(c.owned.front());
    world.Scene().Record().SetOwnedShiroIdList(c.owned);
    MapPanel& map = world.OpenMap();
    const Shiro* target = map.FindAttackTarget();
    EXPECT_EQ(target ? target->GetId() : 0, c.target)
        << "home " << c.owned.front() << ", " << c.owned.size() << " owned";
  }
}

TEST(AttackTarget, NearestUnownedCastleOnTheRealMap) {
  ExpectTargets({
      {{404}, 405},                                     // 岡崎城 -> 吉田城
      {{401}, 402},                                     // 稲葉山城 -> 清洲城, its close neighbour
      {{401, 402}, 403},                                // then 岩村城
      {{106}, 105},                                     // 米沢城 -> 山形城
      {{201}, 202},                                     // 小田原城 -> 江戸城
      {{301}, 302},                                     // 躑躅ヶ崎館 -> 高遠城
      {{501}, 502},                                     // 近畿
      {{602}, 603},                                     // 山陰・山陽
      {{701}, 702},                                     // 四国
      {{801}, 802},                                     // 九州
      {{404, 401, 402, 403, 405, 406, 407, 408}, 409},  // 霧山城, far over the bay
      {{404, 401, 402, 403, 405, 406, 407, 408, 409}, 0},
  });
}

// Taking 吉田城 next to 岡崎城 puts 井伊谷城 right beside an owned castle, but the
// next siege still goes to the castle nearest to the home castle: 清洲城.
TEST(AttackTarget, MeasuredFromTheHomeCastleNotFromTheNewestConquest) {
  ExpectTargets({{{404, 405}, 402}, {{404, 405, 406}, 402}, {{404, 405, 402}, 406}});
}

// Two castles standing on the very same spot are exactly as far: the earlier one
// in master order is attacked.
TEST(AttackTarget, ExactTieGoesToTheEarlierCastle) {
  MapWorld world;
  world.StartCampaign(404);
  MapPanel& map = world.OpenMap();
  // Both nearer than 吉田城 (405), the usual target, and on one spot.
  const eng::Vec2 spot = world.Marker(404).GetNode().Rect().LocalPosition() + eng::Vec2{6, 0};
  for (int id : {406, 407}) world.Marker(id).GetNode().Rect().SetLocalPosition(spot);
  ASSERT_NE(map.FindAttackTarget(), nullptr);
  EXPECT_EQ(map.FindAttackTarget()->GetId(), 406);
}

}  // namespace
