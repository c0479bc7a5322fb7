// The simulator on the shipped game: one seed gives one table, the larger frame
// step plays the very campaigns of the fixed 1/60 s step, the player's own save is
// never touched, and its arguments are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/SimulateCommand.h"
#include "autoplay/Simulator.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out, err;
};

Result Simulate(std::vector<std::string> args) {
  args.insert(args.begin(), "simulate");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  const int status = RunSimulateCommand(static_cast<int>(argv.size()), argv.data(), out, err, false);
  return {status, out.str(), err.str()};
}

std::vector<CampaignRecord> Play(uint64_t seed, double step, int campaigns = 2, int region = 4) {
  SimulationOptions options;
  options.startGame = &App::StartHeadless;
  options.regions = {region};
  options.campaigns = campaigns;
  options.career = campaigns;
  options.seed = seed;
  options.step = step;
  std::vector<CampaignRecord> records;
  std::string error;
  EXPECT_TRUE(Simulator(options).Run(records, error)) << error;
  return records;
}

// The world only for its resets of the game's globals and a home of its own.
class SimulatorTest : public ::testing::Test {
 protected:
  TestWorld world = TestWorld::Builder().Build();
};

TEST_F(SimulatorTest, TheSameSeedPrintsTheSameTable) {
  const Result first = Simulate({"--region", "4", "--campaigns", "3", "--seed", "11"});
  ASSERT_EQ(first.status, 0) << first.err;
  const Result second = Simulate({"--region", "4", "--campaigns", "3", "--seed", "11"});
  EXPECT_EQ(second.out, first.out);
  EXPECT_NE(first.out.find("region 4 東海: 3 campaigns by 1 players"), std::string::npos) << first.out;
  for (const char* row : {"clear rate by play count", "days per castle", "rice left at the clear",
                          "techniques fired", "capture (捕縛) success", "warlords that joined"})
    EXPECT_NE(first.out.find(row), std::string::npos) << row;
  const Result other = Simulate({"--region", "4", "--campaigns", "3", "--seed", "12"});
  EXPECT_NE(other.out, first.out) << "another seed, other campaigns";
}

// Dice, days and joins: every record of a campaign is the fixed step's.
TEST_F(SimulatorTest, TheLargerStepPlaysTheCampaignsOfTheFixedStep) {
  for (uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    const std::vector<CampaignRecord> fixed = Play(seed, SimulationOptions::kFixedStep);
    const std::vector<CampaignRecord> fast = Play(seed, SimulationOptions::kFastStep);
    ASSERT_EQ(fast.size(), fixed.size());
    for (size_t i = 0; i < fixed.size(); ++i) {
      EXPECT_EQ(fast[i], fixed[i]) << "campaign " << i + 1;
      EXPECT_FALSE(fixed[i].attacks.empty()) << "a campaign with battles";
    }
    EXPECT_EQ(fixed[1].playCount, 2) << "progress carries on to the next campaign";
  }
}

// The fourth campaign of 東北 on seed 11 opens its first command menu under a
// notice, which the player taps away the moment it appears: the tap is the
// notice's, so the menu waits for 委任 and auto-play plays the campaign to its end
// (it once fell through the notice's still transparent backdrop onto the attack
// command, and the siege waited for a player who never came).
TEST_F(SimulatorTest, ATapOnANoticeJustOpenedOverTheMenuLeavesTheMenuToAutoPlay) {
  const std::vector<CampaignRecord> records = Play(11, SimulationOptions::kFastStep, 4, 1);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[3].playCount, 4) << "auto-play took the campaign over from the menu";
}

TEST_F(SimulatorTest, ThePlayersSaveIsNeverOpened) {
  const fs::path home = world.Folder() / "home";
  fs::create_directories(home);
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string kept = old ? old : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  const Result r = Simulate({"--region", "4", "--campaigns", "1", "--json"});
  if (old)
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_empty(home)) << "nothing written where the player's save lives";
  EXPECT_EQ(r.out.substr(0, 1), "[") << "JSON";
}

TEST(SimulateArgs, NonsenseIsAUsageError) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--campaigns", "3"}, "give either --region N or --all"},
      {{"--region", "4", "--all", "--campaigns", "3"}, "give either --region N or --all"},
      {{"--region", "9", "--campaigns", "3"}, "--region is 1 to 8"},
      {{"--region", "4"}, "--campaigns needs a count of at least 1"},
      {{"--region", "4", "--campaigns", "0"}, "--campaigns needs a count of at least 1"},
      {{"--region", "x", "--campaigns", "3"}, "--region needs a number"},
      {{"--region", "4", "--campaigns", "3", "--step", "5"}, "--step is above 0 and at most 1 second"},
      {{"--region", "4", "--campaigns", "3", "--turbo"}, "unknown argument '--turbo'"},
  };
  for (const auto& c : cases) {
    const Result r = Simulate(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
  SimulateArgs all;
  std::vector<std::string> args = {"simulate", "--all", "--campaigns", "2", "--seed", "9"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  all = SimulateArgs::Parse(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(all.error, "");
  EXPECT_EQ(all.options.regions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(all.options.seed, 9u);
}

}  // namespace
