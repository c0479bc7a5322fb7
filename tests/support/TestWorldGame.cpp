// The game half of the test world: the app started headless, its driver, and the
// helpers that reach into the running game. Only tests that start the game link it
// (tomokaze_test_game).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/App.h"
#include "campaign/map/MapPanel.h"
#include "data/MasterData.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hub/GameScene.h"
#include "lib/SaveData.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

// Members are built in order and destroyed in reverse, so the driver is made from a finished app
// and is gone before the app is.
struct TestWorld::Game {
  App app{App::Mode::Headless};
  eng::HeadlessDriver driver{app};
};

namespace {

// Builds the canvases (and frames under them) a bare scene controller looks for.
void BuildCanvases(eng::Scene& scene, const std::vector<std::string>& paths) {
  // Each path is walked from the root and makes the nodes it does not find: after
  // "GameCanvas/FrameT", the path "GameCanvas/FrameB" reuses GameCanvas and adds just FrameB.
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

TestWorld::Builder& TestWorld::Builder::Launched() {
  startGame_ = &TestWorld::StartGame;
  // The later call of Launched and WithCanvases wins; names left in canvases_ are then not read.
  ownCanvases_ = false;
  return *this;
}

TestWorld::Builder& TestWorld::Builder::WithCanvases(std::vector<std::string> canvases) {
  startGame_ = &TestWorld::StartGame;
  ownCanvases_ = true;
  canvases_ = std::move(canvases);
  return *this;
}

void TestWorld::StartGame() {
  eng::Preferences::Shared().Open(dataDir_ / "preferences.json");
  // GamePtr holds a plain function pointer, so this lambda cannot capture anything. It closes the
  // save store as well, so the next game does not inherit an open one.
  game_ = GamePtr(new Game, [](Game* game) {
    delete game;
    SaveData::Close();
    eng::Time::SetTimeScale(1);
  });
  std::string error;
  if (!game_->app.Start(error)) ADD_FAILURE() << error;
  if (Options().ownCanvases_) {
    // The scene builder captures its own copy of the names, so it works however long the loader
    // keeps it.
    const std::vector<std::string> canvases = Options().canvases_;
    GameScene::LoadScene([canvases](eng::Scene& scene) { BuildCanvases(scene, canvases); });
  }
  // The engine's test screen runs without the game's scene controller, so a missing one is no
  // failure there.
  const bool engineScreen = eng::Settings::Get("scene") == "engine-test";
  if (!engineScreen && (!GameScene::Instance() || !GameScene::Instance()->IsStarted()))
    ADD_FAILURE() << "the scene controller did not start: "
                  << (GameScene::Instance() ? GameScene::Instance()->StartupError() : "none");
  game_->driver.RunFrame();
}

void TestWorld::Restart() {
  // The old game must end first: the assignment in StartGame makes the new Game before it runs the
  // old deleter, which would then close the save store under the new app. References taken from
  // GetApp() and Driver() end here, while the pinned clock and the setting overrides stay.
  game_.reset();
  StartGame();
}

App& TestWorld::GetApp() { return game_->app; }

eng::HeadlessDriver& TestWorld::Driver() { return game_->driver; }

const eng::HeadlessDriver& TestWorld::Driver() const { return game_->driver; }

GameScene& TestWorld::Scene() { return GameScene::Get(); }

eng::Node& TestWorld::Canvas() { return *Scene().GetGameCanvas(); }

void TestWorld::PaintBackground() {
  eng::Node* paper = Canvas().CreateChild("background");
  paper->Rect().StretchToParent();
  auto* image = paper->AddComponent<eng::Image>();
  image->sprite = "ui/backdrop_paper";
  image->type = eng::Image::Type::Sliced;
  image->sliceBorder = {64, 64, 64, 64};
  // The paper covers the whole canvas, so it must not take the taps itself.
  image->raycastTarget = false;
}

void TestWorld::StartCampaign(int shiroId, bool keepNewcomers) {
  const ShiroDataItem* shiro = Scene().Data().GetShiroDataItem(shiroId);
  if (!shiro) ADD_FAILURE() << "no castle " << shiroId;
  if (!shiro) return;
  Scene().SetAreaId(shiro->AreaId);
  Scene().OnSelectStartShiro(shiroId);
  // Selecting the castle fills this list, so clearing it has to come afterwards.
  if (!keepNewcomers) Scene().newComerList.clear();
}

MapPanel& TestWorld::OpenMap(bool refresh) {
  MapPanel* map = MapPanel::CreateInstance(&Canvas());
  if (refresh) map->RefreshShiroAll();
  map->FocusArea({});
  Run(1.2);
  return *map;
}

void TestWorld::Screenshot(const std::string& name) {
  const char* dir = std::getenv("TOMOKAZE_SCREENS_DIR");
  // A variable that is set but empty counts as unset.
  const fs::path folder = dir && *dir ? fs::path(dir) : fs::current_path() / "screens";
  const auto result = Driver().Screenshot((folder / (name + ".png")).string());
  EXPECT_TRUE(result.ok) << result.message;
}
