// One save of a late-game progress record against writing and renaming the same
// bytes with no encoding. The figure is the ratio (aim: a save costs at most twice
// the bare write); both run the same crash-safe write, so the ratio is the price of
// the encoding (JSON, AES, Base64) and of keeping the file it replaces as the
// last-good copy (a hard link renamed into place: no bytes copied). Each timed save
// carries a change, as the game's do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/InventoryElem.h"
#include "engine/core/FileIO.h"
#include "lib/SaveDataBase.h"
#include "progress/DayRecords.h"
#include "progress/ProgressKeys.h"

namespace {

using K = ProgressKeys;
namespace fs = std::filesystem;

std::vector<int> Range(int first, int count) {
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(first + i);
  return ids;
}

// All the keys of the record, 300 unlocked warlords with coins, a 60-entry
// chronicle, and a full set of local day records.
void FillLateGame(SaveDataBase& db) {
  db.SetInt(K::PPKEY__KIYAKU_VERSION, 1);
  db.SetString(K::PPKEY__KIYAKU_AGREE_DATE, "636578730000000000");
  db.SetString(K::PPKEY__USER_NAME, "4711-0815-2024-1560");
  db.SetInt(K::PPKEY__SEASON_NUM, 0);
  db.SetList(K::PPKEY__GAME_EXTEND, std::vector<int>{100});
  db.SetString(K::PPKEY__SENGOKU_NAME, "天下無双の大名");
  db.SetList(K::PPKEY__PLAY_AREA_LIST, std::vector<int>{1, 2, 3});
  db.SetInt(K::PPKEY__PLAY_COUNT, 86);
  db.SetInt(K::PPKEY__RETIRE_COUNT, 9);
  db.SetList(K::PPKEY__UNLOCKED_BUSHO_LIST, Range(1001, 300));
  std::vector<std::string> koban;
  for (int id : Range(1001, 300)) koban.push_back(std::to_string(id) + "," + std::to_string(40 + id % 460));
  db.SetList(K::PPKEY__KOBAN_LIST, koban);
  db.SetList(K::PPKEY__CLEARED_AREA_LIST, Range(1, 8));
  db.SetList(K::PPKEY__TUTORIAL_LIST,
             std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200});
  db.SetList(K::PPKEY__FEATURE_RELEASE_LIST, std::vector<int>{900, 901, 902});
  db.SetList(K::PPKEY__COMP_REWARD_OBTAINED_LIST, Range(101, 40));
  db.SetList(K::PPKEY__TRUE_COMP_REWARD_OBTAINED_LIST, Range(101, 12));
  db.SetList(K::PPKEY__INVENTORY, std::vector<InventoryElem>{{100, 12}, {110, 31}, {120, 2}, {130, 4}});
  db.SetString(K::PPKEY__REWARDED_VIDEO_AD_DATE, "638400000000000000");
  db.SetInt(K::PPKEY__REWARDED_VIDEO_AD_TERM, 2);
  db.SetInt(K::PPKEY__REWARDED_VIDEO_AD_TRY_COUNT, 140);
  db.SetInt(K::PPKEY__REWARDED_VIDEO_AD_COUNT, 133);
  db.SetString(K::PPKEY__LOGIN_DATE, "638400000000000000");
  db.SetInt(K::PPKEY__BATTLE_REPEAT_COUNT, 0);
  db.SetInt(K::PPKEY__PLAYING_STORY, 51);
  db.SetInt(K::PPKEY__DAYS, 412);
  db.SetInt(K::PPKEY__KOME_COUNT, 17);
  db.SetList(K::PPKEY__OWNED_SHIRO_LIST, Range(51, 7));
  db.SetList(K::PPKEY__BUSHO_LIST, Range(1051, 24));
  db.SetList(K::PPKEY__TIRED_BUSHO_LIST, Range(1051, 3));
  db.SetInt(K::PPKEY__BATTLE_SEED, -1234567890);
  std::vector<std::string> history;
  for (int i = 0; i < 60; ++i)
    history.push_back(std::to_string(i % 3 == 0 ? 2 : 10) + "," + std::to_string(i * 7) + "," +
                      std::to_string(1051 + i));
  db.SetList(K::PPKEY__HISTORY, history);
  db.SetInt(K::PPKEY__GAME_OVER_REASON, 0);
  for (int area = 1; area <= 8; ++area) {
    std::vector<std::string> records;
    for (int i = 0; i < 6; ++i)
      records.push_back(DayRecords::MakeElement(120 + 13 * i, "伊達家", "米沢城", "2024/03/05 09:07"));
    db.SetList(DayRecords::GetElapsedDaysRankingKey(area, 0), records);
  }
}

double Percentile(std::vector<double> samples, double p) {
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<size_t>(p * static_cast<double>(samples.size() - 1))];
}

template <class F>
double MicrosOf(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Alternates a Save() and a bare write of its bytes so both see the same disk.
void Run(benchmark::State& state, bool readableCopy) {
  const fs::path dir = fs::temp_directory_path() / "tomokaze-save-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  SaveDataBase db(dir.string() + "/", "tessel.log", Crypt::DefaultKey());
  db.SetWriteReadableCopy(readableCopy);
  FillLateGame(db);
  db.Save();
  const std::string bytes = db.EncodeFile().value_or("");
  const fs::path bare = dir / "bare.log";

  std::vector<double> save, write;
  for (auto _ : state) {
    db.SetInt(K::PPKEY__BATTLE_SEED, static_cast<int>(save.size()));
    save.push_back(MicrosOf([&] { benchmark::DoNotOptimize(db.Save()); }));
    write.push_back(MicrosOf([&] { benchmark::DoNotOptimize(eng::FileIO::WriteFileAtomic(bare, bytes)); }));
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["save_median_us"] = Percentile(save, 0.5);
  state.counters["save_p99_us"] = Percentile(save, 0.99);
  state.counters["bare_median_us"] = Percentile(write, 0.5);
  state.counters["bare_p99_us"] = Percentile(write, 0.99);
  state.counters["ratio_median"] = Percentile(save, 0.5) / Percentile(write, 0.5);
  state.counters["ratio_p99"] = Percentile(save, 0.99) / Percentile(write, 0.99);
  fs::remove_all(dir);
}

// The shipped game: the save file only.
void BM_SaveLateGameVsBareWrite(benchmark::State& state) { Run(state, false); }
// The development build, which also writes the readable copy beside the save.
void BM_SaveLateGameWithReadableCopy(benchmark::State& state) { Run(state, true); }

// The encoding alone (what Save() adds to the write).
void BM_EncodeLateGame(benchmark::State& state) {
  SaveDataBase db("/nonexistent/", "tessel.log", Crypt::DefaultKey());
  FillLateGame(db);
  for (auto _ : state) benchmark::DoNotOptimize(db.EncodeFile());
}

}  // namespace

BENCHMARK(BM_SaveLateGameVsBareWrite)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLateGameWithReadableCopy)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeLateGame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
