// A crash at any moment of a save must leave either the old file or the new one,
// whole, and a whole last-good copy beside it. A child process saves in a loop and
// is killed at random moments (the kill loop, support/KillLoop.h); after every kill the file must open
// without a load error and hold one complete state, and so must its last-good copy, one no newer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>

#include "engine/core/Log.h"
#include "lib/SaveData.h"
#include "lib/SaveDataBase.h"
#include "support/KillLoop.h"
#include "support/TestWorld.h"

namespace {

constexpr int kKeys = 30;
constexpr int kKills = 220;

std::string Key(int i) { return "PPKEY__STATE_" + std::to_string(i); }

// Generation g: every key holds g, and a list of g % 50 + 1 entries, so a state
// mixed from two generations or a cut-off file shows.
void WriteState(SaveDataBase& db, int generation) {
  for (int i = 0; i < kKeys; ++i) db.SetInt(Key(i), generation);
  db.SetList("PPKEY__HISTORY",
             std::vector<std::string>(static_cast<size_t>(generation % 50 + 1), "2,120,11"));
  db.SetInt("PPKEY__GENERATION", generation);
}

// Empty when the file holds one whole state of some generation.
std::string CheckState(const SaveDataBase& db, int& generation) {
  if (db.IsLoadError()) return "load error: " + db.LoadErrorReason();
  generation = db.GetInt("PPKEY__GENERATION", -1);
  for (int i = 0; i < kKeys; ++i)
    if (db.GetInt(Key(i), -1) != generation) return "key " + Key(i) + " is from another generation";
  if (db.GetList("PPKEY__HISTORY", std::vector<std::string>{}).size() !=
      static_cast<size_t>(generation % 50 + 1))
    return "the chronicle is from another generation";
  return {};
}

// Saves new generations until killed; ready once the first save is done, so the
// kill lands inside the loop of saves.
void SaveForever(const std::string& dir, const std::function<void()>& ready) {
  eng::Log::SetSink([](eng::Log::Level, std::string_view) {});
  SaveDataBase db(dir, SaveData::fileName, Crypt::DefaultKey());
  int generation = db.GetInt("PPKEY__GENERATION", 0);
  WriteState(db, ++generation);
  db.Save();
  ready();
  for (;;) {
    WriteState(db, ++generation);
    db.Save();
  }
}

}  // namespace

TEST(SaveCrash, EveryFileLeftByAKilledSaveOpensWhole) {
  TestWorld dir = TestWorld::Builder().Build();
  {
    SaveDataBase first(dir.DataDirPrefix(), SaveData::fileName, Crypt::DefaultKey());
    WriteState(first, 0);
    ASSERT_TRUE(first.Save());
  }
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int lastGeneration = 0;
  int advanced = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const KillLoop::Outcome outcome = KillLoop::RunAndKill(
        [&dir](const std::function<void()>& ready) { SaveForever(dir.DataDirPrefix(), ready); },
        std::chrono::microseconds(delayMicros(rng)));
    ASSERT_EQ(outcome.problem, "");
    ASSERT_TRUE(outcome.killed) << "the saving child ended by itself";

    SaveDataBase reopened(dir.DataDirPrefix(), SaveData::fileName, Crypt::DefaultKey());
    int generation = -1;
    const std::string problem = CheckState(reopened, generation);
    ASSERT_EQ(problem, "") << "after kill " << kill;
    SaveDataBase lastGood(dir.DataDirPrefix(), "tessel.last-good.log", Crypt::DefaultKey());
    int lastGoodGeneration = -1;
    ASSERT_EQ(CheckState(lastGood, lastGoodGeneration), "") << "the last-good copy after kill " << kill;
    ASSERT_LE(lastGoodGeneration, generation) << "the last-good copy is never newer than the file";
    ASSERT_GE(generation, lastGeneration) << "a kill went back to an older file";
    if (generation > lastGeneration) ++advanced;
    lastGeneration = generation;
  }
  // Every child saved at least once before its kill, so each kill found a newer file.
  EXPECT_EQ(advanced, kKills);
}
