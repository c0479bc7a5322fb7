#include "data/GameDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Paths.h"
#include "engine/scene/Scene.h"

namespace {

// An assets folder holding encrypted resources, as the build writes them.
class TempAssets {
 public:
  TempAssets() : dir_(std::filesystem::temp_directory_path() / ("tomokaze-assets-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_ / "Jsons");
    eng::Paths::SetAssetsDir(dir_);
  }
  ~TempAssets() {
    eng::Paths::SetAssetsDir({});
    std::filesystem::remove_all(dir_);
  }
  void Put(const std::string& name, const std::string& json) {
    std::ofstream(dir_ / name, std::ios::binary) << Crypt::Encrypt(json, Crypt::DefaultKey());
  }
  void PutAll() {
    Put("Jsons/ShiroData0", R"({"Items":[{"Id":11,"AreaId":1,"Name":"米沢城"}]})");
    Put("Jsons/BushoData0", R"({"Items":[{"Id":1,"Name":"伊達 政宗","ShiroId":11,"Rank":5}]})");
    Put("Jsons/AttackPlanData0", R"({"Items":[{"Id":100,"Name":"奮迅","NbDice":2}]})");
    Put("Jsons/ItemData", R"({"Items":[{"Id":100,"Name":"お米券","Params":[3]}]})");
    Put("Jsons/HelpData", R"({"Items":[{"Id":100,"Name":"遊び方","HelpCategory":1,"Params":[1]}]})");
  }

 private:
  std::filesystem::path dir_;
};

class GameDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Scene::Current().DestroyAll(); }
  void TearDown() override { eng::Scene::Current().DestroyAll(); }
  TempAssets assets;
};

}  // namespace

TEST_F(GameDataManagerTest, InitLoadsTheResourcesOfTheAssetsFolder) {
  assets.PutAll();
  auto* manager = GameDataManager::CreateManager();
  manager->Init();
  ASSERT_TRUE(manager->IsLoaded()) << manager->LoadError();
  EXPECT_EQ(manager->GetShiroDataItem(11)->Name, "米沢城");
  EXPECT_EQ(manager->GetAttackPlanDataItem(100)->DiceNums.size(), 2u);
  EXPECT_EQ(manager->GetDecryptData("Jsons/ItemData"), R"({"Items":[{"Id":100,"Name":"お米券","Params":[3]}]})");
  EXPECT_FALSE(manager->GetDecryptData("Jsons/Nothing").has_value());
  // No region cleared: the first-clear page is hidden.
  EXPECT_TRUE(manager->GetHelpDataItemsByHelpCategory(1, false).empty());
}

TEST_F(GameDataManagerTest, AMissingResourceFailsTheLoadNamingIt) {
  assets.PutAll();
  std::filesystem::remove(eng::Paths::AssetsDir() / "Jsons/ItemData");
  auto* manager = GameDataManager::CreateManager();
  manager->Init();
  EXPECT_FALSE(manager->IsLoaded());
  EXPECT_EQ(manager->LoadError(), "Jsons/ItemData: the resource is missing");
}
