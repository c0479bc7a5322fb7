#pragma once
// The real game headless for the map's tests: the shipped templates, sprites and
// master data, a fresh data folder, silent audio, a pinned local clock, a started
// scene controller on a game canvas, and the headless driver. The map's doors to
// later screens (the openers) are empty at the start and end of every test.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessDriver.h"

class GameScene;
class MapMenuPanel;
class MapPanel;
class Shiro;
struct ShiroDataItem;
namespace eng {
class Node;
}

class MapWorld {
 public:
  static constexpr int kYear = 2024, kMonth = 5, kDay = 15;

  MapWorld();
  ~MapWorld();
  MapWorld(const MapWorld&) = delete;
  MapWorld& operator=(const MapWorld&) = delete;

  eng::HeadlessDriver& Driver() { return *driver; }
  GameScene& Scene();
  eng::Node& Canvas();
  void Run(double seconds) { driver->RunFor(seconds); }

  // A campaign started at the castle, as its tap in start selection starts one; the
  // current region is the castle's. The starting warlords' presentation is skipped.
  void StartCampaign(int shiroId);
  // The map of the current region: castles refreshed for a running campaign (or
  // none), then the whole region framed, as the opening sequence leaves it.
  MapPanel& OpenMap(bool refresh = true);
  // The command menu, as the map's continuation makes it.
  MapMenuPanel& OpenMenu();

  // The region's castles in master order.
  std::vector<const ShiroDataItem*> CastlesOf(int areaId);
  Shiro& Marker(int shiroId);
  static std::string MarkerPath(int shiroId);

  // Sound effect `id` nodes playing now.
  int CountSe(int id);
  // Whether the log has a line containing `text` since the world began.
  bool Logged(const std::string& text) const;
  // A copy of the game's assets (linked) whose map picture index holds `text`.
  std::filesystem::path AssetsWithPictureIndex(const std::string& text);
  // Saves the frame under the test's output folder (TOMOKAZE_SCREENS_DIR when set).
  void Screenshot(const std::string& name);

 private:
  std::filesystem::path root;
  std::unique_ptr<App> app;
  std::unique_ptr<eng::HeadlessDriver> driver;
  std::unique_ptr<eng::LogCapture> log;
};
