#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "campaign/GameScene.h"
#include "campaign/map/MapPanel.h"
#include "data/MasterData.h"
#include "engine/core/DateTime.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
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

fs::path MakeRoot() {
  std::string pattern = (fs::temp_directory_path() / "tomokaze-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a folder in " << fs::temp_directory_path();
  return pattern;
}

// Builds the canvases (and frames under them) a bare scene controller looks for.
void BuildCanvases(eng::Scene& scene, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    eng::Node* node = &scene.Root();
    std::stringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
      eng::Node* child = node->FindChild(name);
      if (!child) {
        child = node->CreateChild(name);
        child->Rect().StretchToParent();
      }
      node = child;
    }
  }
}

}  // namespace

// --- the builder ------------------------------------------------------------------

TestWorld::Builder& TestWorld::Builder::WithMasterData(std::vector<DataFile> files) {
  masterData_ = std::move(files);
  return *this;
}

TestWorld::Builder& TestWorld::Builder::WithRealMasterData() {
  masterData_.reset();
  return *this;
}

TestWorld::Builder& TestWorld::Builder::WithRealTemplates() {
  realTemplates_ = true;
  return *this;
}

TestWorld::Builder& TestWorld::Builder::WithPinnedClock(int year, int month, int day, int hour, int minute) {
  pinnedClock_ = eng::DateTime::FromParts(year, month, day, hour, minute).Ticks();
  return *this;
}

TestWorld::Builder& TestWorld::Builder::WithSetting(std::string key, std::string value) {
  settings_.emplace_back(std::move(key), std::move(value));
  return *this;
}

TestWorld::Builder& TestWorld::Builder::WithLogCapture() {
  logCapture_ = true;
  return *this;
}

TestWorld::Builder& TestWorld::Builder::Launched() {
  game_ = Game::Launched;
  return *this;
}

TestWorld::Builder& TestWorld::Builder::WithCanvases(std::vector<std::string> canvases) {
  game_ = Game::Canvases;
  canvases_ = std::move(canvases);
  return *this;
}

// --- the world ----------------------------------------------------------------------

TestWorld::TestWorld(const Builder& builder)
    : options_(std::make_unique<Builder>(builder)), root_(MakeRoot()), dataDir_(root_ / "data") {
  ResetGlobals();
  fs::create_directories(dataDir_);
  eng::Paths::SetDataDir(dataDir_);
  if (Options().masterData_) MakeAssets();
  if (Options().pinnedClock_) eng::Clock::SetFixed(*Options().pinnedClock_);
  for (const auto& [key, value] : Options().settings_) eng::Settings::SetOverride(key, value);
  if (Options().logCapture_) log_ = std::make_unique<eng::LogCapture>();
  if (Options().game_ != Builder::Game::None) StartGame();
}

TestWorld::~TestWorld() {
  StopGame();
  log_.reset();
  ResetGlobals();
  std::error_code error;
  fs::remove_all(root_, error);
}

void TestWorld::ResetGlobals() {
  SaveData::Close();
  eng::Time::Reset();
  eng::Time::SetTimeScale(1);
  eng::Clock::Reset();
  eng::InputDispatcher::Instance().SetEnabled(true);
  eng::Paths::SetDataDir({});
  eng::Paths::SetAssetsDir({});
  eng::Settings::ClearOverrides();
  eng::LayoutTemplate::ClearCache();
}

void TestWorld::MakeAssets() {
  const fs::path assets = root_ / "assets";
  fs::create_directories(assets / "Jsons");
  if (Options().realTemplates_) {
    for (const char* folder : {"Prefabs", "Sprites", "Sounds", "Music"})
      fs::create_directory_symlink(RepoAssets() / folder, assets / folder);
    fs::copy_file(RepoAssets() / "kiyaku.txt", assets / "kiyaku.txt");
  } else {
    fs::create_directories(assets / "Prefabs");
  }
  for (const auto& [name, json] : *Options().masterData_)
    WriteFile(assets / "Jsons" / name, Crypt::Encrypt(json, Crypt::DataKey()));
  eng::Paths::SetAssetsDir(assets);
}

void TestWorld::StartGame() {
  eng::Preferences::Shared().Open(dataDir_ / "preferences.json");
  app_ = std::make_unique<App>(App::Mode::Headless);
  std::string error;
  if (!app_->Start(error)) ADD_FAILURE() << error;
  if (Options().game_ == Builder::Game::Canvases) {
    GameScene::SetInputSwitch([](bool enabled) { eng::InputDispatcher::Instance().SetEnabled(enabled); });
    const std::vector<std::string> canvases = Options().canvases_;
    GameScene::LoadScene([canvases](eng::Scene& scene) { BuildCanvases(scene, canvases); });
  }
  const bool engineScreen = eng::Settings::Get("scene") == "engine-test";
  if (!engineScreen && (!GameScene::Instance() || !GameScene::Instance()->IsStarted()))
    ADD_FAILURE() << "the scene controller did not start: "
                  << (GameScene::Instance() ? GameScene::Instance()->StartupError() : "none");
  driver_ = std::make_unique<eng::HeadlessDriver>(*app_);
  driver_->RunFrame();
}

void TestWorld::StopGame() {
  driver_.reset();
  app_.reset();
  SaveData::Close();
  eng::Time::SetTimeScale(1);
  eng::InputDispatcher::Instance().SetEnabled(true);
}

void TestWorld::Restart() {
  StopGame();
  StartGame();
}

void TestWorld::NextDay() { eng::Clock::SetFixed(eng::Clock::Current() + eng::DateTime::kTicksPerDay); }

void TestWorld::StartCampaign(int shiroId, bool keepNewcomers) {
  const ShiroDataItem* shiro = Scene().Data().GetShiroDataItem(shiroId);
  if (!shiro) ADD_FAILURE() << "no castle " << shiroId;
  if (!shiro) return;
  Scene().SetAreaId(shiro->AreaId);
  Scene().OnSelectStartShiro(shiroId);
  if (!keepNewcomers) Scene().newComerList.clear();
}

MapPanel& TestWorld::OpenMap(bool refresh) {
  MapPanel* map = MapPanel::CreateInstance(&Canvas());
  if (refresh) map->RefreshShiroAll();
  map->FocusArea({});
  Run(1.2);
  return *map;
}

fs::path TestWorld::SaveFile() const { return dataDir_ / SaveData::fileName; }

fs::path TestWorld::AssetsDir() const { return eng::Paths::AssetsDir(); }

void TestWorld::WriteTemplate(const std::string& name, const std::string& json) {
  WriteFile(root_ / "assets" / "Prefabs" / (name + ".json"), json);
  eng::LayoutTemplate::ClearCache();
}

std::string TestWorld::ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void TestWorld::WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

const fs::path& TestWorld::RepoAssets() {
  static const fs::path assets = fs::path(TOMOKAZE_SOURCE_DIR) / "assets";
  return assets;
}

GameScene& TestWorld::Scene() { return *GameScene::Instance(); }

eng::Node& TestWorld::Canvas() { return *GameScene::Instance()->GetGameCanvas(); }

void TestWorld::PaintBackground() {
  eng::Node* paper = Canvas().CreateChild("background");
  paper->Rect().StretchToParent();
  auto* image = paper->AddComponent<eng::Image>();
  image->sprite = "ui/backdrop_paper";
  image->type = eng::Image::Type::Sliced;
  image->sliceBorder = {64, 64, 64, 64};
  image->raycastTarget = false;
}

bool TestWorld::Logged(const std::string& text) const {
  if (!log_) ADD_FAILURE() << "Logged() needs a world built WithLogCapture()";
  if (!log_) return false;
  for (const auto& line : log_->Lines())
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

void TestWorld::Screenshot(const std::string& name) {
  const char* dir = std::getenv("TOMOKAZE_SCREENS_DIR");
  const fs::path folder = dir && *dir ? fs::path(dir) : fs::current_path() / "screens";
  const auto result = driver_->Screenshot((folder / (name + ".png")).string());
  EXPECT_TRUE(result.ok) << result.message;
}
