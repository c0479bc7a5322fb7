#pragma once
// A headless game for the guidance tests: a fresh data folder, an assets folder
// holding the real templates, sprites and sounds beside small master data of the
// tests' own, a started scene controller on a game canvas, silent audio and the
// headless driver. Restart() quits and starts the game again on the same data.
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/core/Math.h"
#include "engine/testing/HeadlessDriver.h"

class GameScene;

class GuidanceWorld {
 public:
  GuidanceWorld();
  ~GuidanceWorld();
  GuidanceWorld(const GuidanceWorld&) = delete;
  GuidanceWorld& operator=(const GuidanceWorld&) = delete;

  eng::HeadlessDriver& Driver() { return *driver; }
  GameScene& Scene();
  eng::Node& Canvas();
  // Puts a screen of washi paper behind the panels, as a picture would show them.
  void PaintBackground();
  // As if the player quit and started the game again.
  void Restart();

  // Runs frames for game seconds.
  void Run(double seconds) { driver->RunFor(seconds); }
  // A tap on the darkened backdrop, clear of every window.
  void TapBackdrop() { driver->TapAt(kBackdropPoint); }
  // Whether a panel of this name is on the canvas (not being destroyed).
  bool IsOpen(const std::string& name) const { return driver->Exists("GameCanvas/" + name); }

  static constexpr eng::Vec2 kBackdropPoint{375, 60};
  static const std::filesystem::path& RepoAssets();

 private:
  void Start();
  void WriteMasterData();

  std::filesystem::path root;
  std::unique_ptr<App> app;
  std::unique_ptr<eng::HeadlessDriver> driver;
};
