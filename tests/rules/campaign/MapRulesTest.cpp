// The map's rules on small fixtures: the zoom of each region, how a region is
// framed and which castle every attack goes to.
#include <gtest/gtest.h>

#include <vector>

#include "rules/campaign/MapRules.h"

namespace {

TEST(MapRules, ZoomOfEveryRegion) {
  const struct {
    int areaId;
    float zoom;
  } cases[] = {{1, 5.0f}, {2, 5.75f}, {3, 4.5f}, {4, 5.5f}, {5, 5.2f},   {6, 5.0f},
               {7, 6.5f}, {8, 4.8f},  {0, 5.0f}, {9, 5.0f}, {100, 5.0f}, {-1, 5.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(MapRules::GetAreaZoom(c.areaId), c.zoom) << "region " << c.areaId;
}

// On screen a name is its plate times the region's zoom: never smaller than at 5.5.
TEST(MapRules, NamesOfRegionsFramedFromAfarAreDrawnLarger) {
  const struct {
    int areaId;
    float scale;
  } cases[] = {{8, 5.5f / 4.8f}, {3, 5.5f / 4.5f}, {4, 1}, {7, 1}, {2, 1}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(MapRules::GetNameScale(c.areaId), c.scale) << "region " << c.areaId;
    EXPECT_GE(MapRules::GetNameScale(c.areaId) * MapRules::GetAreaZoom(c.areaId), MapRules::kNameZoom);
  }
}

TEST(MapRules, FramesTheMiddleOfTheBoundingBoxNotTheAverage) {
  // Three castles crowded at one end: the average would sit at (3.67, 1.33).
  const eng::Vec2 centre = MapRules::FrameCenter({{0, 0}, {1, 0}, {10, 4}});
  EXPECT_FLOAT_EQ(centre.x, 5);
  EXPECT_FLOAT_EQ(centre.y, 2);
  const eng::Vec2 spread = MapRules::FrameCenter({{-20, 7}, {30, -9}, {4, 1}, {-6, 13}});
  EXPECT_FLOAT_EQ(spread.x, 5);
  EXPECT_FLOAT_EQ(spread.y, 2);
  const eng::Vec2 one = MapRules::FrameCenter({{3, -8}});
  EXPECT_FLOAT_EQ(one.x, 3);
  EXPECT_FLOAT_EQ(one.y, -8);
  const eng::Vec2 none = MapRules::FrameCenter({});
  EXPECT_FLOAT_EQ(none.x, 0);
  EXPECT_FLOAT_EQ(none.y, 0);
}

TEST(MapRules, AttackGoesToTheUnownedCastleNearestTheHomeCastle) {
  using C = MapRules::Castle;
  const struct {
    const char* what;
    std::vector<C> castles;
    std::vector<int> owned;
    int expected;
  } cases[] = {
      {"the nearest of two", {{1, {0, 0}}, {2, {5, 0}}, {3, {3, 0}}}, {1}, 2},
      {"an exact tie goes to the earlier castle",
       {{1, {0, 0}}, {2, {0, 5}}, {3, {5, 0}}, {4, {-3, -4}}},
       {1},
       1},
      {"earlier counts in list order, not from the home castle",
       {{2, {5, 0}}, {1, {0, 0}}, {3, {0, -5}}},
       {1},
       0},
      {"owned castles are never targets", {{1, {0, 0}}, {2, {1, 0}}, {3, {9, 0}}}, {1, 2}, 2},
      {"distance from the home castle, not from the nearest owned one",
       {{1, {0, 0}}, {2, {20, 0}}, {3, {21, 0}}, {4, {-10, 0}}},
       {1, 2},
       3},
      {"diagonal distance is straight-line",
       {{1, {0, 0}}, {2, {3, 4}}, {3, {0, 5.01f}}, {4, {4.9f, 0}}},
       {1},
       3},
      {"every castle owned", {{1, {0, 0}}, {2, {1, 0}}}, {1, 2}, -1},
      {"the home castle not on the map", {{2, {0, 0}}, {3, {1, 0}}}, {1}, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MapRules::FindAttackTarget(c.castles, c.owned, c.owned.front()), c.expected) << c.what;
}

// Two markers 10 apart on a line; plate 0 belongs to the left one, plate 1 to the
// right one. Each plate is 6 x 2 and may stand below (y -3) or beside its marker.
TEST(MapRules, NamePlatesTakeTheFirstPlaceThatCoversNothing) {
  using V = std::vector<eng::Vec2>;
  const std::vector<eng::Rect> markers = {{-2, -2, 4, 4}, {8, -2, 4, 4}};
  const struct {
    const char* what;
    V places0, places1;
    V expected;
  } cases[] = {
      {"both free below", {{0, -3}, {5, 0}}, {{10, -3}, {5, 0}}, {{0, -3}, {10, -3}}},
      {"a place on another marker is passed over", {{6, 0}, {0, -3}}, {{10, -3}}, {{0, -3}, {10, -3}}},
      {"a place on an earlier name is passed over", {{5, -3}}, {{7, -3}, {10, -5}}, {{5, -3}, {10, -5}}},
      {"edges that only touch are free", {{-5, 0}}, {{5, 3}}, {{-5, 0}, {5, 3}}},
      {"nowhere free keeps the first place", {{8, 0}}, {{5, 0}, {0, 0}}, {{8, 0}, {5, 0}}},
  };
  for (const auto& c : cases) {
    const std::vector<MapRules::NamePlate> plates = {{c.places0, {6, 2}}, {c.places1, {6, 2}}};
    const V chosen = MapRules::PlaceNames(plates, markers);
    ASSERT_EQ(chosen.size(), 2u) << c.what;
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(chosen[i].x, c.expected[i].x) << c.what << ", plate " << i;
      EXPECT_EQ(chosen[i].y, c.expected[i].y) << c.what << ", plate " << i;
    }
  }
}

}  // namespace
