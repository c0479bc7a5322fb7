/*
 * Gives a test a temporary folder and a known state of the engine's globals, and takes both away
 * again. The builder methods merely record choices; the constructor acts on its own copy of them,
 * clearing the globals, then setting paths, assets, clock and settings, and lastly starting the
 * game if one was asked for. The globals belong to the whole process, so two worlds alive at once
 * would overwrite each other's paths and clock. The game is started through a member pointer,
 * which lets this code link without it.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "engine/core/DateTime.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/StorageStatus.h"
#include "engine/scene/LayoutTemplate.h"
#include "lib/Crypt.h"
#include "lib/SaveData.h"

namespace fs = std::filesystem;

namespace {

fs::path MakeRoot() {
  // mkdtemp writes the unique name over the six X's in place, so the pattern must be a writable
  // string; the same string is then the folder's path.
  std::string pattern = (fs::temp_directory_path() / "tomokaze-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a folder in " << fs::temp_directory_path();
  return pattern;
}

}  // namespace

// --- the builder ------------------------------------------------------------------

TestWorld::Builder& TestWorld::Builder::WithMasterData(std::vector<DataFile> files) {
  // Replaces any earlier list. An empty list still counts as set: the world then gets an assets
  // folder of its own with no data files.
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

TestWorld::Builder& TestWorld::Builder::WithSmallTables(const SmallTables& tables) {
  return WithMasterData({{"ShiroData0", tables.shiro},
                         {"BushoData0", tables.busho},
                         {"AttackPlanData0", tables.attackPlan},
                         {"ItemData", tables.item},
                         {"HelpData", tables.help}})
      .WithRealTemplates();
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

// --- the world ----------------------------------------------------------------------

TestWorld::TestWorld(const Builder& builder)
    : options_(std::make_unique<Builder>(builder)), root_(MakeRoot()), dataDir_(root_ / "data") {
  // Must come before the setup below, because it empties the paths and drops the pinned clock and
  // the setting overrides.
  ResetGlobals();
  fs::create_directories(dataDir_);
  eng::Paths::SetDataDir(dataDir_);
  if (Options().masterData_) MakeAssets();
  if (Options().pinnedClock_) eng::Clock::SetFixed(*Options().pinnedClock_);
  for (const auto& [key, value] : Options().settings_) eng::Settings::SetOverride(key, value);
  // Capturing starts before the game does, so Logged() also sees the start-up lines.
  if (Options().logCapture_) log_ = std::make_unique<eng::LogCapture>();
  if (Options().startGame_) (this->*Options().startGame_)();
}

TestWorld::~TestWorld() {
  // The game goes first, while its folder and the log capture still exist. Without a game this
  // does nothing, since a null pointer's deleter is not called.
  game_.reset();
  log_.reset();
  ResetGlobals();
  std::error_code error;
  // Links are removed without being followed, so the shipped folders linked by MakeAssets stay.
  // The error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(root_, error);
}

void TestWorld::ResetGlobals() {
  SaveData::Close();
  eng::Time::Reset();
  eng::Time::SetTimeScale(1);
  eng::Clock::Reset();
  eng::InputDispatcher::Instance().Reset();
  eng::Paths::SetDataDir({});
  eng::Paths::SetAssetsDir({});
  eng::Settings::ClearOverrides();
  eng::LayoutTemplate::ClearCache();
  eng::StorageStatus::Reset();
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

// The time of day is kept: 15 May 09:30 becomes 16 May 09:30.
void TestWorld::NextDay() { eng::Clock::SetFixed(eng::Clock::Current() + eng::DateTime::kTicksPerDay); }

fs::path TestWorld::SaveFile() const { return dataDir_ / SaveData::fileName; }

SaveDataBase& TestWorld::OpenStore() {
  SaveData::Init(true);
  return *SaveData::Savedatabase();
}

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
  // The temporary stream closes at the end of this statement, so the bytes can be read back at
  // once. The parent folder must already exist.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

const fs::path& TestWorld::RepoAssets() {
  static const fs::path assets = fs::path(TOMOKAZE_SOURCE_DIR) / "assets";
  return assets;
}

std::vector<std::string> TestWorld::LoggedLines(const std::string& text) const {
  if (!log_) ADD_FAILURE() << "LoggedLines() needs a world built WithLogCapture()";
  std::vector<std::string> lines;
  // ADD_FAILURE records the failure and carries on, so this return is what keeps the loop from a
  // null log.
  if (!log_) return lines;
  for (const auto& line : log_->Lines())
    if (line.text.find(text) != std::string::npos) lines.push_back(line.text);
  return lines;
}

bool TestWorld::Logged(const std::string& text) const {
  if (!log_) ADD_FAILURE() << "Logged() needs a world built WithLogCapture()";
  if (!log_) return false;
  for (const auto& line : log_->Lines())
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}
