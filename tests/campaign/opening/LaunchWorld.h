#pragma once
// The real game, headless, from a fresh data folder: the shipped assets and master
// data, silent audio, a pinned local clock and the headless driver. Launch() plays
// it from start-up as the player meets it; OpenScreens() gives a bare game canvas
// under a started scene controller instead, for trying one screen at a time.
// Restart() quits and starts the game again on the same data folder.
//
// Header-only so the screen and battle tests can stand on it too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "campaign/GameScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/DateTime.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessDriver.h"
#include "lib/SaveData.h"

class LaunchWorld {
 public:
  enum class kStart { Launch, OpenScreens };

  // A weekday morning, the 15th: an odd day of the month.
  static constexpr int kYear = 2024, kMonth = 5, kDay = 15;

  explicit LaunchWorld(kStart start = kStart::Launch) : start_(start) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("tomokaze-title-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "data");
    eng::Paths::SetDataDir(root_ / "data");
    eng::Paths::SetAssetsDir({});
    eng::LayoutTemplate::ClearCache();
    SaveData::Close();
    eng::Time::Reset();
    eng::Clock::SetFixed(eng::DateTime::FromParts(kYear, kMonth, kDay, 9, 30).Ticks());
    eng::Audio::Instance().Open(eng::Audio::Output::Silent);
    Start();
  }

  ~LaunchWorld() {
    Stop();
    eng::Time::Reset();
    eng::Clock::Reset();
    eng::Paths::SetDataDir({});
    eng::LayoutTemplate::ClearCache();
    std::filesystem::remove_all(root_);
  }
  LaunchWorld(const LaunchWorld&) = delete;
  LaunchWorld& operator=(const LaunchWorld&) = delete;

  // As if the player quit and started the game again.
  void Restart() {
    Stop();
    Start();
  }

  // Moves the local clock a day on (takes effect for what the game reads from now on).
  void NextDay() { eng::Clock::SetFixed(eng::Clock::Current() + eng::DateTime::kTicksPerDay); }

  eng::HeadlessDriver& Driver() { return *driver_; }
  GameScene& Scene() { return *GameScene::Instance(); }
  eng::Node& Canvas() { return *GameScene::Instance()->GetGameCanvas(); }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  void Run(double seconds) { driver_->RunFor(seconds); }
  bool IsOpen(const std::string& panel) const { return driver_->Exists("GameCanvas/" + panel); }
  bool IsVisible(const std::string& path) const { return driver_->IsVisible(path); }
  std::string Text(const std::string& path) const { return driver_->ReadText(path).value_or("<no text>"); }
  // A tap on the darkened backdrop of a window, clear of the window itself.
  void TapBackdrop() { driver_->TapAt({375, 40}); }

 private:
  void Start() {
    dataDir_ = root_ / "data";
    eng::Preferences::Shared().Open(dataDir_ / "preferences.json");
    app_ = std::make_unique<App>(App::Mode::Headless);
    std::string error;
    if (!app_->Start(error)) ADD_FAILURE() << error;
    if (start_ == kStart::OpenScreens) {
      GameScene::LoadScene([](eng::Scene& scene) { scene.Root().CreateChild("GameCanvas")->Rect().StretchToParent(); });
    }
    if (!GameScene::Instance() || !GameScene::Instance()->IsStarted())
      ADD_FAILURE() << "the scene controller did not start: "
                    << (GameScene::Instance() ? GameScene::Instance()->StartupError() : "none");
    driver_ = std::make_unique<eng::HeadlessDriver>(*app_);
    driver_->RunFrame();
  }

  void Stop() {
    driver_.reset();
    app_.reset();
    SaveData::Close();
    eng::Time::SetTimeScale(1);
  }

  kStart start_;
  std::filesystem::path root_;
  std::filesystem::path dataDir_;
  std::unique_ptr<App> app_;
  std::unique_ptr<eng::HeadlessDriver> driver_;
};
