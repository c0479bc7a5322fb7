// The master data the game ships (assets/Jsons, built from content/) loads, and
// holds what the rules take for granted.
#include <gtest/gtest.h>

#include <set>

#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// Loads the shipped master data through the resource loader before each test, then walks its
// castles, warlords and items to check the links between them. A failed load is fatal in SetUp, so
// the test bodies run on loaded data only. The checks inside the loops are non-fatal, so one run
// reports every bad record by name or id.
class ShippedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Capturing starts before the load, so an error that is logged without making Load fail still
    // fails the test.
    eng::LogCapture log;
    std::string error;
    ASSERT_TRUE(data.Load([](std::string_view name) { return eng::Resources::LoadText(name); },
                          Crypt::DataKey(), error))
        << error;
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
  }
  MasterData data;
};

}  // namespace

TEST_F(ShippedContentTest, CastlesHaveIdsRegionsAndAStartingWarlord) {
  std::set<int> ids;
  std::set<int> regions;
  for (const auto& castle : data.shiroData().Items) {
    EXPECT_NE(castle.Id, 0) << castle.Name;
    EXPECT_TRUE(ids.insert(castle.Id).second) << "castle id twice: " << castle.Id;
    EXPECT_GE(castle.AreaId, 1) << castle.Name;
    EXPECT_LE(castle.AreaId, 8) << castle.Name;
    regions.insert(castle.AreaId);
    bool hasStarter = false;
    // The && is evaluated before the |=, so one warlord must meet both conditions; a later one
    // cannot clear the flag.
    data.LoopBushoDataItem(
        [&](const BushoDataItem& b) { hasStarter |= b.ShiroId == castle.Id && b.Start > 0; });
    EXPECT_TRUE(hasStarter) << castle.Name << " gives a new campaign no army";
  }
  // Together with the 1 to 8 bounds above, eight distinct values mean that no region is without a
  // castle.
  EXPECT_EQ(regions.size(), 8u);
}

TEST_F(ShippedContentTest, WarlordsBelongToCastlesAndHaveKnownTechniques) {
  for (const auto& busho : data.bushoData().Items) {
    EXPECT_NE(data.GetShiroDataItem(busho.ShiroId), nullptr) << busho.Name;
    EXPECT_GE(busho.Rank, 1) << busho.Name;
    EXPECT_LE(busho.Rank, 5) << busho.Name;
    EXPECT_TRUE(busho.Icon == 0 || busho.Icon == 1) << busho.Name;
    EXPECT_TRUE(busho.Gender == 0 || busho.Gender == 1) << busho.Name;
    // The id may be derived from icon, rank and id instead of being stored, so this also covers
    // the derived ones.
    EXPECT_NE(data.GetAttackPlanDataItem(busho.GetAttackPlanId()), nullptr)
        << busho.Name << " uses technique " << busho.GetAttackPlanId();
  }
}

TEST_F(ShippedContentTest, TheItemsTheGameUsesExist) {
  for (int id : {100, 110, 120, 130}) EXPECT_NE(data.GetItemData(id), nullptr) << id;
  EXPECT_FALSE(data.GetItemData(100)->Params.empty());
  EXPECT_FALSE(data.GetItemData(110)->Params.empty());
}
