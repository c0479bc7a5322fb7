/*
 * Runs GameDataManager on encrypted resources in a folder made for the test. One test loads them
 * and queries the tables and the decrypted text; the other deletes a resource first and expects a
 * failed load that names it. Each test creates its manager and calls Init itself, after the
 * fixture has built the files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/GameDataManager.h"
#include "engine/core/Paths.h"
#include "engine/scene/Scene.h"
#include "support/TestWorld.h"

namespace {

class GameDataManagerTest : public ::testing::Test {
 protected:
  // The current scene is shared by the tests, so it is emptied before and after each one.
  void SetUp() override { eng::Scene::Current().DestroyAll(); }
  void TearDown() override { eng::Scene::Current().DestroyAll(); }
  // Encrypted resources in an assets folder of the test's own, as the build writes them.
  TestWorld world =
      TestWorld::Builder()
          .WithMasterData({
              {"ShiroData0", R"({"Items":[{"Id":11,"AreaId":1,"Name":"米沢城"}]})"},
              {"BushoData0", R"({"Items":[{"Id":1,"Name":"伊達 政宗","ShiroId":11,"Rank":5}]})"},
              {"AttackPlanData0", R"({"Items":[{"Id":100,"Name":"奮迅","NbDice":2}]})"},
              {"ItemData", R"({"Items":[{"Id":100,"Name":"お米券","Params":[3]}]})"},
              {"HelpData", R"({"Items":[{"Id":100,"Name":"遊び方","HelpCategory":1,"Params":[1]}]})"},
          })
          .Build();
};

}  // namespace

TEST_F(GameDataManagerTest, InitLoadsTheResourcesOfTheAssetsFolder) {
  auto* manager = GameDataManager::CreateManager();
  manager->Init();
  ASSERT_TRUE(manager->IsLoaded()) << manager->LoadError();
  EXPECT_EQ(manager->GetShiroDataItem(11)->Name, "米沢城");
  // The record has no DiceNums; the two come from its NbDice of 2.
  EXPECT_EQ(manager->GetAttackPlanDataItem(100)->DiceNums.size(), 2u);
  EXPECT_EQ(manager->GetDecryptData("Jsons/ItemData"),
            R"({"Items":[{"Id":100,"Name":"お米券","Params":[3]}]})");
  // An unknown name gives an empty optional.
  EXPECT_FALSE(manager->GetDecryptData("Jsons/Nothing").has_value());
  // No region cleared: the first-clear page is hidden.
  EXPECT_TRUE(manager->GetHelpDataItemsByHelpCategory(1, false).empty());
}

TEST_F(GameDataManagerTest, AMissingResourceFailsTheLoadNamingIt) {
  // Has to happen between the building of the world and Init, which reads the files.
  std::filesystem::remove(eng::Paths::AssetsDir() / "Jsons/ItemData");
  auto* manager = GameDataManager::CreateManager();
  manager->Init();
  EXPECT_FALSE(manager->IsLoaded());
  EXPECT_EQ(manager->LoadError(), "Jsons/ItemData: the resource is missing");
}
