// Per-frame cost of the engine core: a screen full of animations and waiting sequences.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenManager.h"

namespace {

using namespace eng;

// Each iteration plays one frame by hand: Time::BeginFrame moves the clock by a fixed sixtieth of
// a second, then the manager under test ticks. Scheduler and TweenManager are shared by the whole
// process, so both frame benchmarks call Clean before and after, keeping one's work out of the
// other's timing. The random number benchmark uses neither.
constexpr double kStep = 1.0 / 60.0;

void Clean() {
  Scheduler::Instance().KillAll();
  TweenManager::Instance().KillAll();
  TweenManager::Instance().Tick(0, 0);
  Time::Reset();
}

// 1,000 endless tweens (half moves, half fades) advanced once per iteration.
void BM_TickThousandTweens(benchmark::State& state) {
  Clean();
  const auto count = static_cast<size_t>(state.range(0));
  std::vector<Vec2> points(count);
  std::vector<float> alphas(count);
  for (size_t i = 0; i < count; ++i) {
    if (i % 2 == 0) {
      // The tween keeps this raw pointer, so the vectors get their full size up front and must not
      // grow afterwards.
      Vec2* p = &points[i];
      Tween::To(
          p, [p] { return *p; }, [p](Vec2 v) { *p = v; }, {100, 200}, 1)
          .SetLoops(-1, LoopType::Yoyo);
    } else {
      float* a = &alphas[i];
      Tween::To(
          a, [a] { return *a; }, [a](float v) { *a = v; }, 1, 0.5f)
          .SetEase(Ease::InOutSine)
          .SetLoops(-1);
    }
  }
  for (auto _ : state) {
    Time::BeginFrame(kStep);
    TweenManager::Instance().Tick();
    benchmark::DoNotOptimize(points.data());
  }
  // Endless tweens still point into the two vectors, so they are killed before those go out of
  // scope.
  Clean();
}
BENCHMARK(BM_TickThousandTweens)->Arg(1000);

Routine Waiting(bool* flag) {
  for (;;) {
    // At 1/60 s a frame this takes about 60 billion frames, so the flag is not reached during a
    // run.
    co_await WaitSeconds(1e9f);
    auto set = [flag] { return *flag; };
    co_await WaitUntil(std::move(set));
  }
}

// 1,000 routines in a long wait, polled once per iteration.
void BM_TickThousandWaitingRoutines(benchmark::State& state) {
  Clean();
  static int owner;
  bool flag = false;
  for (int64_t i = 0; i < state.range(0); ++i) Scheduler::Instance().Start(&owner, Waiting(&flag));
  for (auto _ : state) {
    Time::BeginFrame(kStep);
    Scheduler::Instance().Tick();
  }
  // The routines hold the address of the local flag and must end before it does.
  Clean();
}
BENCHMARK(BM_TickThousandWaitingRoutines)->Arg(1000);

void BM_RandomRange(benchmark::State& state) {
  Random random(1);
  for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 100));
}
BENCHMARK(BM_RandomRange);

}  // namespace

BENCHMARK_MAIN();
