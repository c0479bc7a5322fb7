// The demo a newcomer sees on a machine without a display: one auto-played
// campaign headless, a picture of each screen on the way, and where they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoCommand.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

TEST(DemoCommand, PlaysACampaignAndPhotographsEachScreenIntoTheFolderItNames) {
  TestWorld world = TestWorld::Builder().Build();  // the game's globals reset around it
  const fs::path shots = world.Folder() / "shots";
  std::vector<std::string> args = {"demo", "--shots", shots.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  ASSERT_EQ(RunDemoCommand(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
  EXPECT_NE(out.str().find(fs::absolute(shots).string()), std::string::npos) << out.str();

  std::set<std::string> screens;
  for (const auto& entry : fs::directory_iterator(shots)) {
    const std::string name = entry.path().stem().string();  // "11-AutoPlayPanel"
    screens.insert(name.substr(name.find('-') + 1));
    EXPECT_GT(fs::file_size(entry.path()), 1000u) << name;
  }
  for (const char* screen : {"TitlePanel", "SelectAreaPanel", "MapMenuPanel", "AutoPlayPanel", "AttackPanel",
                             "BushoListPanel", "AttackerPanel"})
    EXPECT_TRUE(screens.count(screen)) << screen;
  EXPECT_TRUE(screens.count("GameClearPanel") || screens.count("GameOverPanel")) << "the campaign's end";
}

TEST(DemoCommand, ABadArgumentIsAUsageError) {
  std::vector<std::string> args = {"demo", "--region", "12"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  EXPECT_EQ(RunDemoCommand(static_cast<int>(argv.size()), argv.data(), out, err), 2);
  EXPECT_NE(err.str().find("--region is 1 to 8"), std::string::npos);
}

}  // namespace
