#pragma once
// The one world every game test stands on, chosen with a builder:
//
//   TestWorld world = TestWorld::Builder().WithPinnedClock(2024, 5, 15).Launched().Build();
//
// Always: a fresh data folder of its own (removed at the end) and every global the
// game keeps between runs reset at the start and at the end: the save store, the
// frame and local clocks, the input gate, the paths, the template cache and the
// setting overrides. On request: small master data of the test's own instead of the
// shipped one (with or without the shipped templates, sprites and sounds beside it),
// a pinned local clock, setting overrides, a log capture, and the game itself,
// headless, either as the player meets it or as a started scene controller over
// bare canvases for trying one screen at a time.
//
// The world's folders, data and globals need only the lib layer (TestWorld.cpp, in
// tomokaze_test_world), so the tests of the lower layers stand on it too; the game
// half (TestWorldGame.cpp, in tomokaze_test_game) needs the whole game, and only
// tests that start the game link it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/testing/HeadlessDriver.h"

class App;
class GameScene;
class MapPanel;
class SaveDataBase;
namespace eng {
class Node;
}

class TestWorld {
 public:
  class Builder;
  // A master-data file ("ShiroData0") and its readable JSON; written encrypted.
  using DataFile = std::pair<std::string, std::string>;
  // The five master-data tables of a small world, as readable JSON; a table left
  // out has no items.
  struct SmallTables {
    std::string shiro = kNoItems, busho = kNoItems, attackPlan = kNoItems, item = kNoItems, help = kNoItems;
  };
  static constexpr const char* kNoItems = R"({"Items":[]})";
  // The moment WithPinnedClock() pins by default: a weekday morning, the 15th (an
  // odd day of the month).
  static constexpr int kYear = 2024, kMonth = 5, kDay = 15;

  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  // --- folders ----------------------------------------------------------------
  // The world's own temporary folder, holding the data folder and its own assets.
  const std::filesystem::path& Folder() const { return root_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // The data folder as the save store names it: with a trailing slash.
  std::string DataDirPrefix() const { return dataDir_.string() + "/"; }
  std::filesystem::path SaveFile() const;
  // The game's save store, opened (or reloaded from its file) in the data folder.
  SaveDataBase& OpenStore();
  // The assets folder the game reads: the shipped one, or the world's own.
  std::filesystem::path AssetsDir() const;
  // Writes assets/Prefabs/<name>.json into the world's own assets.
  void WriteTemplate(const std::string& name, const std::string& json);
  static std::string ReadFile(const std::filesystem::path& file);
  static void WriteFile(const std::filesystem::path& file, const std::string& bytes);
  static const std::filesystem::path& RepoAssets();

  // --- the game (Launched or WithCanvases) --------------------------------------
  App& GetApp();
  eng::HeadlessDriver& Driver();
  const eng::HeadlessDriver& Driver() const;
  GameScene& Scene();
  eng::Node& Canvas();
  // Runs frames for game seconds.
  void Run(double seconds) { Driver().RunFor(seconds); }
  void Frames(int n) { Driver().RunFrames(n); }
  // Whether a panel of this name is on the game canvas (not being destroyed).
  bool IsOpen(const std::string& panel) const { return Driver().Exists("GameCanvas/" + panel); }
  bool IsVisible(const std::string& path) const { return Driver().IsVisible(path); }
  std::string Text(const std::string& path) const { return Driver().ReadText(path).value_or("<no text>"); }
  // Puts a screen of washi paper behind the panels, as a picture would show them.
  void PaintBackground();
  // A tap on the darkened backdrop of a window, clear of every window itself.
  void TapBackdrop() { Driver().TapAt(kBackdropPoint); }
  // As if the player quit and started the game again on the same data folder.
  void Restart();
  // Moves the pinned local clock a day on (for what the game reads from now on).
  void NextDay();

  // --- a campaign ---------------------------------------------------------------
  // A campaign started at the castle, as its tap in start selection starts one; the
  // current region is the castle's. The starting warlords' presentation is skipped
  // unless asked for (newComerList keeps them).
  void StartCampaign(int shiroId, bool keepNewcomers = false);
  // The map of the current region: castles refreshed for a running campaign (or
  // none), then the whole region framed, as the opening sequence leaves it.
  MapPanel& OpenMap(bool refresh = true);

  // --- what happened ----------------------------------------------------------
  // Whether the log has a line containing `text` since the world began (WithLogCapture).
  bool Logged(const std::string& text) const;
  // The log's lines containing `text` since the world began, oldest first (WithLogCapture).
  std::vector<std::string> LoggedLines(const std::string& text) const;
  // Saves the frame as <name>.png in screens/ beside the test run (in the build
  // tree), or in TOMOKAZE_SCREENS_DIR when set.
  void Screenshot(const std::string& name);

  static constexpr eng::Vec2 kBackdropPoint{375, 40};

 protected:
  // Fixtures with helpers of their own derive from the world.
  explicit TestWorld(const Builder& builder);

 private:
  // The app and its driver, defined by the game half, which alone makes and ends it.
  struct Game;
  using GamePtr = std::unique_ptr<Game, void (*)(Game*)>;

  void MakeAssets();
  void StartGame();  // the game half
  static void ResetGlobals();

  const Builder& Options() const { return *options_; }

  std::unique_ptr<Builder> options_;
  std::filesystem::path root_;
  std::filesystem::path dataDir_;
  std::unique_ptr<eng::LogCapture> log_;
  GamePtr game_{nullptr, nullptr};
};

class TestWorld::Builder {
 public:
  // Small master data of the test's own instead of the shipped one: an assets folder
  // of the world's own holding these files (and templates written by WriteTemplate).
  Builder& WithMasterData(std::vector<DataFile> files);
  // The shipped master data (the default).
  Builder& WithRealMasterData();
  // With small master data: the shipped templates, sprites, sounds and terms beside it.
  Builder& WithRealTemplates();
  // Small master data of these five tables, with the shipped templates beside it.
  Builder& WithSmallTables(const SmallTables& tables);
  // The local date and time the game reads stands at this moment until moved.
  Builder& WithPinnedClock(int year = kYear, int month = kMonth, int day = kDay, int hour = 9,
                           int minute = 30);
  Builder& WithSetting(std::string key, std::string value);
  Builder& WithLogCapture();
  // The game headless, started as the player meets it (on a fresh install the terms,
  // then the title).
  Builder& Launched();
  // The game headless with a started scene controller over bare canvases instead of
  // its own layout. A name may be a path ("GameCanvas/FrameT"); every node made
  // stretches over its parent.
  Builder& WithCanvases(std::vector<std::string> canvases);

  TestWorld Build() const { return TestWorld(*this); }

 private:
  friend class TestWorld;

  std::optional<std::vector<DataFile>> masterData_;
  bool realTemplates_ = false;
  std::optional<int64_t> pinnedClock_;
  std::vector<std::pair<std::string, std::string>> settings_;
  bool logCapture_ = false;
  // Set by Launched and WithCanvases (in the game half); none: no game runs.
  void (TestWorld::*startGame_)() = nullptr;
  bool ownCanvases_ = false;
  std::vector<std::string> canvases_;
};
