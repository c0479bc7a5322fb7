#pragma once
// A headless game for the panel framework tests: the scene controller started on a
// game canvas and a debug canvas, over an assets folder of the tests' own (small
// master data and the layout templates a test writes with Template()).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/App.h"
#include "campaign/GameScene.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessDriver.h"
#include "lib/Crypt.h"
#include "lib/SaveData.h"

class PanelTestScene {
 public:
  PanelTestScene() {
    namespace fs = std::filesystem;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() / ("tomokaze-panels-" + std::to_string(::getpid()) + "-" + test->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
    fs::create_directories(root / "assets" / "Jsons");
    fs::create_directories(root / "assets" / "Prefabs");
    const std::pair<const char*, const char*> data[] = {
        {"ShiroData0", R"({"Items":[{"Id":11,"AreaId":1,"Name":"米沢城","Power":10}]})"},
        {"BushoData0", R"({"Items":[{"Id":1,"Name":"伊達 政宗","ShiroId":11,"Rank":5,"Start":1}]})"},
        {"AttackPlanData0", R"({"Items":[{"Id":100,"Name":"封鎖","NbDice":2}]})"},
        {"ItemData", R"({"Items":[{"Id":100,"Name":"お米券","Params":[3]}]})"},
        {"HelpData", R"({"Items":[{"Id":100,"Name":"遊び方","HelpCategory":0}]})"}};
    for (const auto& [name, json] : data)
      std::ofstream(root / "assets" / "Jsons" / name, std::ios::binary) << Crypt::Encrypt(json, Crypt::DataKey());
    eng::Paths::SetDataDir(root / "data");
    eng::Paths::SetAssetsDir(root / "assets");
    eng::LayoutTemplate::ClearCache();
    SaveData::Close();
    eng::Time::Reset();
    app = std::make_unique<App>(App::Mode::Headless);
    std::string error;
    if (!app->Start(error)) ADD_FAILURE() << error;
    GameScene::LoadScene([](eng::Scene& scene) {
      for (const char* name : {"GameCanvas", "DebugCanvas"}) scene.Root().CreateChild(name)->Rect().StretchToParent();
    });
    if (!GameScene::Instance() || !GameScene::Instance()->IsStarted()) ADD_FAILURE() << "no scene controller";
    driver = std::make_unique<eng::HeadlessDriver>(*app);
    driver->RunFrame();
  }
  ~PanelTestScene() {
    driver.reset();
    app.reset();
    SaveData::Close();
    eng::Time::Reset();
    eng::Paths::SetDataDir({});
    eng::Paths::SetAssetsDir({});
    eng::LayoutTemplate::ClearCache();
    std::filesystem::remove_all(root);
  }
  PanelTestScene(const PanelTestScene&) = delete;
  PanelTestScene& operator=(const PanelTestScene&) = delete;

  // Writes assets/Prefabs/<name>.json.
  void Template(const std::string& name, const std::string& json) {
    std::ofstream(root / "assets" / "Prefabs" / (name + ".json")) << json;
    eng::LayoutTemplate::ClearCache();
  }

  eng::HeadlessDriver& Driver() { return *driver; }
  GameScene& Scene() { return *GameScene::Instance(); }
  eng::Node& Canvas() { return *GameScene::Instance()->GetGameCanvas(); }
  void Run(double seconds) { driver->RunFor(seconds); }
  void Frames(int n) { driver->RunFrames(n); }

 private:
  std::filesystem::path root;
  std::unique_ptr<App> app;
  std::unique_ptr<eng::HeadlessDriver> driver;
};
