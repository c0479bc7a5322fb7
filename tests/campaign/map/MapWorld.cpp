#include "MapWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "campaign/GameScene.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/Shiro.h"
#include "data/MasterData.h"
#include "engine/core/DateTime.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "lib/SaveData.h"

namespace fs = std::filesystem;

namespace {

void ForgetOpeners() {
  Shiro::openers = {};
  MapPanel::openers = {};
  MapMenuPanel::openers = {};
}

}  // namespace

MapWorld::MapWorld() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  root = fs::temp_directory_path() /
         ("tomokaze-map-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
  fs::remove_all(root);
  fs::create_directories(root / "data");
  eng::Paths::SetDataDir(root / "data");
  eng::Paths::SetAssetsDir({});
  eng::LayoutTemplate::ClearCache();
  SaveData::Close();
  eng::Time::Reset();
  eng::Clock::SetFixed(eng::DateTime::FromParts(kYear, kMonth, kDay, 9, 30).Ticks());
  ForgetOpeners();
  log = std::make_unique<eng::LogCapture>();

  app = std::make_unique<App>(App::Mode::Headless);
  std::string error;
  if (!app->Start(error)) ADD_FAILURE() << error;
  eng::Preferences::Shared().Open(root / "data" / "preferences.json");
  GameScene::LoadScene([](eng::Scene& scene) {
    for (const char* name : {"GameCanvas", "AutoPlayCanvas"})
      scene.Root().CreateChild(name)->Rect().StretchToParent();
  });
  if (!GameScene::Instance() || !GameScene::Instance()->IsStarted())
    ADD_FAILURE() << "the scene controller did not start: "
                  << (GameScene::Instance() ? GameScene::Instance()->StartupError() : "none");
  driver = std::make_unique<eng::HeadlessDriver>(*app);
  driver->RunFrame();
}

MapWorld::~MapWorld() {
  driver.reset();
  app.reset();
  log.reset();
  SaveData::Close();
  ForgetOpeners();
  eng::Time::Reset();
  eng::Clock::Reset();
  eng::Paths::SetDataDir({});
  eng::Paths::SetAssetsDir({});
  eng::LayoutTemplate::ClearCache();
  fs::remove_all(root);
}

fs::path MapWorld::AssetsWithPictureIndex(const std::string& text) {
  const fs::path real = eng::Paths::AssetsDir();
  const fs::path assets = root / "assets";
  fs::create_directories(assets / "Sprites" / "map");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "Sprites")
      fs::create_symlink(entry.path(), assets / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "Sprites"))
    if (entry.path().filename() != "map")
      fs::create_symlink(entry.path(), assets / "Sprites" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "Sprites" / "map"))
    if (entry.path().filename() != "map.json")
      fs::create_symlink(entry.path(), assets / "Sprites" / "map" / entry.path().filename());
  std::ofstream(assets / "Sprites" / "map" / "map.json") << text;
  return assets;
}

GameScene& MapWorld::Scene() { return *GameScene::Instance(); }

eng::Node& MapWorld::Canvas() { return *GameScene::Instance()->GetGameCanvas(); }

void MapWorld::StartCampaign(int shiroId) {
  const ShiroDataItem* shiro = Scene().Data().GetShiroDataItem(shiroId);
  ASSERT_NE(shiro, nullptr) << "no castle " << shiroId;
  Scene().SetAreaId(shiro->AreaId);
  Scene().OnSelectStartShiro(shiroId);
  Scene().newComerList.clear();
}

MapPanel& MapWorld::OpenMap(bool refresh) {
  MapPanel* map = MapPanel::CreateInstance(&Canvas());
  if (refresh) map->RefreshShiroAll();
  map->FocusArea({});
  Run(1.2);
  return *map;
}

MapMenuPanel& MapWorld::OpenMenu() {
  EXPECT_TRUE(MapPanel::Instance->OnContinue());
  driver->RunFrame();
  return *MapMenuPanel::Instance;
}

std::vector<const ShiroDataItem*> MapWorld::CastlesOf(int areaId) {
  std::vector<const ShiroDataItem*> castles;
  Scene().Data().LoopShiroDataItem([&](const ShiroDataItem& s) {
    if (s.AreaId == areaId) castles.push_back(&s);
  });
  return castles;
}

Shiro& MapWorld::Marker(int shiroId) {
  Shiro* shiro = MapPanel::Instance ? MapPanel::Instance->FindShiro(shiroId) : nullptr;
  if (!shiro) throw std::runtime_error("no marker for castle " + std::to_string(shiroId));
  return *shiro;
}

std::string MapWorld::MarkerPath(int shiroId) {
  return "GameCanvas/MapPanel/mapLayer/Shiro_" + std::to_string(shiroId) + "/button";
}

int MapWorld::CountSe(int id) {
  int n = 0;
  for (const auto& child : Scene().GetNode().Children())
    if (child->Name() == "se_" + std::to_string(id) && !child->IsPendingDestroy()) ++n;
  return n;
}

bool MapWorld::Logged(const std::string& text) const {
  for (const auto& line : log->Lines())
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

void MapWorld::Screenshot(const std::string& name) {
  const char* dir = std::getenv("TOMOKAZE_SCREENS_DIR");
  const fs::path folder = dir && *dir ? fs::path(dir) : fs::temp_directory_path() / "tomokaze-map-screens";
  const auto result = driver->Screenshot((folder / (name + ".png")).string());
  EXPECT_TRUE(result.ok) << result.message;
}
