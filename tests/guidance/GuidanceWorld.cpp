#include "GuidanceWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "campaign/GameScene.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "lib/Crypt.h"
#include "lib/SaveData.h"

namespace fs = std::filesystem;

namespace {

// Castles 11 and 12 award name words; tutorials 200 (one page) and 300 (three pages);
// help category 0 has two pages, one of them hidden until the first clear.
constexpr const char* kShiro = R"({"Items":[
  {"Id":11,"AreaId":1,"Name":"米沢城","Power":10,"Words":["独眼,竜","奥州筆頭"]},
  {"Id":12,"AreaId":1,"Name":"仙台城","Power":12,"Words":["伊達者","足軽"]}]})";
constexpr const char* kBusho = R"({"Items":[
  {"Id":1,"Name":"伊達 政宗","ShiroId":11,"Rank":5,"Start":1},
  {"Id":2,"Name":"片倉 景綱","ShiroId":12,"Icon":1,"Rank":2,"Start":1}]})";
constexpr const char* kAttackPlan = R"({"Items":[{"Id":100,"Name":"封鎖","NbDice":2}]})";
constexpr const char* kItem = R"({"Items":[
  {"Id":100,"Name":"お米券","Params":[3]},{"Id":110,"Name":"小判券","Params":[50]},
  {"Id":120,"Name":"時短試用券"},{"Id":130,"Name":"委任試用券"}]})";
constexpr const char* kHelp = R"({"Items":[
  {"Id":200,"Name":"出陣","Description":"メニューの「出陣」で城へ攻め込みます。","PictID":10200,"HelpCategory":0,"Params":[0]},
  {"Id":300,"Name":"城攻め","Description":"城の耐久を0にすれば落城です。","PictID":10300,"HelpCategory":1,"Params":[0]},
  {"Id":301,"Name":"勇将と知将","Description":"青い武将は勇将、赤い武将は知将です。","PictID":10301,"HelpCategory":1,"Params":[0]},
  {"Id":302,"Name":"士気","Description":"士気が低いほどダメージが大きくなります。","PictID":10302,"HelpCategory":1,"Params":[0]},
  {"Id":1000,"Name":"献上","Description":"手詰まりになったら献上しましょう。","PictID":11000,"HelpCategory":0,"Params":[1]}]})";

void Link(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directory_symlink(from, to, error);
}

}  // namespace

const fs::path& GuidanceWorld::RepoAssets() {
  static const fs::path assets = fs::path(TOMOKAZE_SOURCE_DIR) / "assets";
  return assets;
}

GuidanceWorld::GuidanceWorld() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  root = fs::temp_directory_path() /
         ("tomokaze-guidance-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
  fs::remove_all(root);
  fs::create_directories(root / "data");
  fs::create_directories(root / "assets" / "Jsons");
  for (const char* folder : {"Prefabs", "Sprites", "Sounds", "Music"}) Link(RepoAssets() / folder, root / "assets" / folder);
  fs::copy_file(RepoAssets() / "kiyaku.txt", root / "assets" / "kiyaku.txt");
  WriteMasterData();
  eng::Paths::SetDataDir(root / "data");
  eng::Paths::SetAssetsDir(root / "assets");
  eng::LayoutTemplate::ClearCache();
  SaveData::Close();
  eng::Time::Reset();
  Start();
}

GuidanceWorld::~GuidanceWorld() {
  driver.reset();
  app.reset();
  SaveData::Close();
  eng::Time::Reset();
  eng::Paths::SetDataDir({});
  eng::Paths::SetAssetsDir({});
  eng::LayoutTemplate::ClearCache();
  fs::remove_all(root);
}

void GuidanceWorld::WriteMasterData() {
  const std::pair<const char*, const char*> files[] = {{"ShiroData0", kShiro},   {"BushoData0", kBusho},
                                                       {"AttackPlanData0", kAttackPlan}, {"ItemData", kItem},
                                                       {"HelpData", kHelp}};
  for (const auto& [name, json] : files)
    std::ofstream(root / "assets" / "Jsons" / name, std::ios::binary) << Crypt::Encrypt(json, Crypt::DataKey());
}

void GuidanceWorld::Start() {
  app = std::make_unique<App>(App::Mode::Headless);
  std::string error;
  if (!app->Start(error)) ADD_FAILURE() << error;
  eng::Preferences::Shared().Open(root / "data" / "preferences.json");
  GameScene::LoadScene([](eng::Scene& scene) {
    eng::Node* canvas = scene.Root().CreateChild("GameCanvas");
    canvas->Rect().StretchToParent();
  });
  if (!GameScene::Instance() || !GameScene::Instance()->IsStarted())
    ADD_FAILURE() << "the scene controller did not start: "
                  << (GameScene::Instance() ? GameScene::Instance()->StartupError() : "none");
  driver = std::make_unique<eng::HeadlessDriver>(*app);
  driver->RunFrame();
}

void GuidanceWorld::Restart() {
  driver.reset();
  app.reset();
  SaveData::Close();
  Start();
}

void GuidanceWorld::PaintBackground() {
  eng::Node* paper = Canvas().CreateChild("background");
  paper->Rect().StretchToParent();
  auto* image = paper->AddComponent<eng::Image>();
  image->sprite = "ui/backdrop_paper";
  image->type = eng::Image::Type::Sliced;
  image->sliceBorder = {64, 64, 64, 64};
  image->raycastTarget = false;
}

GameScene& GuidanceWorld::Scene() { return *GameScene::Instance(); }

eng::Node& GuidanceWorld::Canvas() { return *GameScene::Instance()->GetGameCanvas(); }
