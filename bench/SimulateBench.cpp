// Auto-played campaigns per second on one core, as `tomokaze simulate` plays them:
// the real screens and sequences headless, nothing drawn, temporary saves. Run
// at the fixed 1/60 s frame step and at the simulator's own step (larger frames
// while nobody taps); both play the same campaigns, so the counters compare the
// same work. Aim: at least 50 campaigns per second per core at the simulator's step.
//
//   taskset -c 0 build/release/bench/bench_SimulateBench
#include <benchmark/benchmark.h>

#include <vector>

#include "app/App.h"
#include "autoplay/Simulator.h"

namespace {

constexpr int kRegion = 4;
constexpr int kCampaigns = 20;

void Campaigns(benchmark::State& state, double step) {
  int64_t campaigns = 0;
  for (auto _ : state) {
    SimulationOptions options;
    options.startGame = &App::StartHeadless;
    options.regions = {kRegion};
    options.campaigns = kCampaigns;
    options.step = step;
    options.seed = 7;
    std::vector<CampaignRecord> records;
    std::string error;
    if (!Simulator(options).Run(records, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    campaigns += static_cast<int64_t>(records.size());
  }
  state.counters["campaigns_per_s"] =
      benchmark::Counter(static_cast<double>(campaigns), benchmark::Counter::kIsRate);
}

void FixedStep(benchmark::State& state) { Campaigns(state, SimulationOptions::kFixedStep); }
void SimulatorStep(benchmark::State& state) { Campaigns(state, SimulationOptions::kFastStep); }

}  // namespace

// The rate is per second of the process's CPU time: a figure per core that a busy
// machine does not move much.
BENCHMARK(FixedStep)->Unit(benchmark::kMillisecond);
BENCHMARK(SimulatorStep)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
