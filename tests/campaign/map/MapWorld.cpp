/*
 * Builds the headless game the map tests run on and gives them ways to reach the command menu, the
 * castle markers and the sound nodes. The openers are static and outlive a single world, so
 * construction and destruction both empty them; a test installs its own after building its world.
 * The menu and marker helpers go through the open map, so the map has to be opened first.
 */
#include "MapWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "battle/AttackPanel.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/Shiro.h"
#include "data/MasterData.h"
#include "engine/core/Paths.h"
#include "engine/scene/Node.h"
#include "hub/GameScene.h"

namespace fs = std::filesystem;

namespace {

void ForgetOpeners() {
  Shiro::openers = {};
  AttackPanel::openers = {};
  AttackPanel::onSearchBushoName = {};
  MapPanel::openers = {};
}

}  // namespace

MapWorld::MapWorld()
    : TestWorld(Builder().WithPinnedClock().WithLogCapture().WithCanvases({"GameCanvas", "AutoPlayCanvas"})) {
  ForgetOpeners();
}

// Test callbacks often capture locals by reference, so they are dropped here, before the base
// world is torn down.
MapWorld::~MapWorld() { ForgetOpeners(); }

fs::path MapWorld::AssetsWithPictureIndex(const std::string& text) {
  const fs::path real = eng::Paths::AssetsDir();
  const fs::path assets = Folder() / "assets";
  fs::create_directories(assets / "Sprites" / "map");
  // Each folder on the way to map.json is a real directory and its other entries are links.
  // Linking "Sprites" whole would clash with the directory just created.
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "Sprites")
      fs::create_symlink(entry.path(), assets / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "Sprites"))
    if (entry.path().filename() != "map")
      fs::create_symlink(entry.path(), assets / "Sprites" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "Sprites" / "map"))
    if (entry.path().filename() != "map.json")
      fs::create_symlink(entry.path(), assets / "Sprites" / "map" / entry.path().filename());
  // The temporary stream closes at the end of this statement, so the index is complete on return.
  std::ofstream(assets / "Sprites" / "map" / "map.json") << text;
  return assets;
}

MapMenuPanel& MapWorld::OpenMenu() {
  EXPECT_TRUE(MapPanel::Instance->OnContinue());
  Driver().RunFrame();
  return *MapMenuPanel::Instance;
}

std::vector<const ShiroDataItem*> MapWorld::CastlesOf(int areaId) {
  std::vector<const ShiroDataItem*> castles;
  Scene().Data().LoopShiroDataItem([&](const ShiroDataItem& s) {
    if (s.AreaId == areaId) castles.push_back(&s);
  });
  return castles;
}

// Throws both for an unknown castle and when no map is open, so callers get a usable reference or
// a named failure.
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
  // Nodes already waiting for destruction are still children, so they are left out of the count.
  for (const auto& child : Scene().GetNode().Children())
    if (child->Name() == "se_" + std::to_string(id) && !child->IsPendingDestroy()) ++n;
  return n;
}
