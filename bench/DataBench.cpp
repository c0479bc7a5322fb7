// The master data the game ships: loading all five resources (aim: under 20 ms),
// and the warlord levels a list screen asks for, one CalcBushoLevel per warlord.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "lib/SaveData.h"
#include "progress/KobanBook.h"
#include "progress/ProgressRecord.h"

namespace {

namespace fs = std::filesystem;

// Reads the shipped resources through the engine's loader and times two things: the load itself,
// and the level calculation over a full progress record. Both benchmarks load through this one
// function; the second does so once, outside its timed loop, then fills a throwaway save that the
// KobanBook reads.
bool LoadShipped(MasterData& data, std::string& error) {
  return data.Load([](std::string_view name) { return eng::Resources::LoadText(name); }, Crypt::DataKey(),
                   error);
}

void BM_LoadShippedMasterData(benchmark::State& state) {
  eng::Log::SetSink([](eng::Log::Level, std::string_view) {});
  for (auto _ : state) {
    // A new object per iteration makes each pass a full load; building and destroying it is timed
    // too.
    MasterData data;
    std::string error;
    if (!LoadShipped(data, error)) {
      state.SkipWithError(("the shipped master data do not load: " + error).c_str());
      break;
    }
    benchmark::DoNotOptimize(data.GetNbBusho());
  }
}

// Every warlord unlocked with coins, as late in the game as it gets.
void BM_CalcBushoLevelForAllWarlords(benchmark::State& state) {
  MasterData data;
  std::string error;
  if (!LoadShipped(data, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const fs::path dir = fs::temp_directory_path() / "tomokaze-data-bench";
  // Clears what an interrupted run may have left, so the record starts from an empty folder.
  fs::remove_all(dir);
  eng::Paths::SetDataDir(dir);
  SaveData::Init(true);
  BattleParams battle;
  ProgressRecord record(*SaveData::Savedatabase(), battle);
  std::vector<std::string> koban;
  {
    // The inner scope ends the batch before the book is built and timing starts.
    ProgressRecord::Batch batch(record);
    data.LoopBushoDataItem([&](const BushoDataItem& b) {
      record.AddUnlockedBushoList(b.Id);
      // Spreads the amounts over 0 to 519 by id: id 15 gives 555 % 520 = 35.
      koban.push_back(KobanBook::FormatEntry(b.Id, 37 * b.Id % 520));
    });
    record.SetKobanList(koban);
  }
  const KobanBook book(record, data);
  for (auto _ : state) {
    int sum = 0;
    data.LoopBushoDataItem([&](const BushoDataItem& b) { sum += book.CalcBushoLevel(b.Id); });
    benchmark::DoNotOptimize(sum);
  }
  state.counters["warlords"] = data.GetNbBusho();
  // The save is closed before its folder is deleted below.
  SaveData::Close();
  eng::Paths::SetDataDir({});
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_LoadShippedMasterData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcBushoLevelForAllWarlords)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
