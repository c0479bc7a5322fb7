// Whole processes as a player's device starts them: `tomokaze --headless --script` from
// exec to exit, each run in a fresh data folder (a first launch), ten runs, medians.
//   ToTheTitle:  tests/scripts/to-the-title.txt, the terms window's agree button ready.
//   FirstLaunch: tests/scripts/first-launch.txt, on to the map's menu.
// Aims: to the title under 20 ms; the first launch at 10,000 frames per second or more.
// The peak memory at the title in a window is measured outside (docs/rendering.md).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/core/FileIO.h"

extern char** environ;

namespace {

const std::string kScripts = std::string(TOMOKAZE_SOURCE_DIR) + "/tests/scripts/";

struct Run {
  double wallSeconds = 0;
  double cpuSeconds = 0;  // user + system
  double peakMegabytes = 0;
  double frames = 0;  // as the game's last line says: "passed, N steps in F frames"
  bool passed = false;
};

double FramesSaid(const std::string& output) {
  std::smatch m;
  static const std::regex said(R"(passed, \d+ steps in (\d+) frames)");
  return std::regex_search(output, m, said) ? std::stod(m[1].str()) : 0;
}

// The game as its own process, its output read once it has gone.
Run RunGame(const std::string& script) {
  const std::string said = (std::filesystem::temp_directory_path() / "tomokaze-startup-bench.out").string();
  std::string game = TOMOKAZE_GAME, headless = "--headless", flag = "--script", file = script;
  char* argv[] = {game.data(), headless.data(), flag.data(), file.data(), nullptr};
  posix_spawn_file_actions_t output;
  posix_spawn_file_actions_init(&output);
  posix_spawn_file_actions_addopen(&output, 1, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&output, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, game.c_str(), &output, nullptr, argv, environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMegabytes = usage.ru_maxrss / 1024.0;
    run.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  posix_spawn_file_actions_destroy(&output);
  run.frames = FramesSaid(eng::FileIO::ReadFile(said).value_or(""));
  std::filesystem::remove(said);
  return run;
}

void BM_Process(benchmark::State& state, const char* name) {
  const std::string script = kScripts + name;
  double cpu = 0, peak = 0, wall = 0, frames = 0;
  for (auto _ : state) {
    const Run run = RunGame(script);
    if (!run.passed) {
      state.SkipWithError((std::string(name) + " did not pass").c_str());
      return;
    }
    state.SetIterationTime(run.wallSeconds);
    wall += run.wallSeconds;
    cpu += run.cpuSeconds;
    peak = std::max(peak, run.peakMegabytes);
    frames += run.frames;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / runs * 1000;
  state.counters["max_rss_MB"] = peak;
  state.counters["frames"] = frames / runs;
  state.counters["frames_per_second"] = frames / wall;
}

BENCHMARK_CAPTURE(BM_Process, ToTheTitle, "to-the-title.txt")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, FirstLaunch, "first-launch.txt")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
