// The national chain as the overview's button runs it (QuickRanking::
// CheckSeasonAndSaveRanking: health; the season and the player's row; the post;
// the top, the own row, its neighbours and its place) with 1,000, 100,000 and
// 1,000,000 rows in the term's class. Per size: the chain's time (p50, p99), its
// round trips and the bytes it moves (request lines, headers and bodies out, bodies
// in). The benchmark's player has the most days of all, so the count of the rows
// ahead of it covers the whole term: the worst place to stand.
//
// Needs a running backend: eval "$(backend/run env)" (TOMOKAZE_TEST_BACKEND_URL,
// TOMOKAZE_TEST_APP_ID, TOMOKAZE_TEST_CLIENT_KEY, TOMOKAZE_TEST_BACKEND_ADMIN). Each
// size tops the current term's class up with the operator's dummy rows
// (backend/admin dummy N --bulk), so run the sizes in rising order, on a backend of
// its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "ranking/QuickRanking.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Passes every request on, counting round trips (the requests sent before any
// answer of the round came back go out together) and bytes.
class Recorder : public eng::HttpClient {
 public:
  explicit Recorder(eng::HttpClient& inner) : inner_(inner) {}
  void Send(eng::HttpRequest request, eng::HttpCallback done) override {
    if (answered_) ++rounds;
    answered_ = false;
    sent += request.method.size() + request.url.size() + request.body.size();
    for (const std::string& header : request.headers) sent += header.size() + 2;
    // The body is counted where it is read, on the network's worker: the reading may
    // empty it before the answer comes back.
    auto read = std::move(request.digest);
    request.digest = [this,
                      read = std::move(read)](eng::HttpResponse& response) -> std::shared_ptr<const void> {
      received += response.body.size();
      return read ? read(response) : nullptr;
    };
    inner_.Send(std::move(request), [this, done = std::move(done)](eng::HttpResponse response) {
      answered_ = true;
      done(std::move(response));
    });
  }
  void Reset() {
    rounds = 0;
    sent = 0;
    received = 0;
    answered_ = true;
  }
  size_t Bytes() const { return sent + received; }
  int rounds = 0;
  size_t sent = 0;
  std::atomic<size_t> received = 0;

 private:
  eng::HttpClient& inner_;
  bool answered_ = true;
};

constexpr int kWorstScore = 1'000'000;  // more days than any dummy row

class Chain {
 public:
  Chain()
      : identity{"bench-" + eng::Guid::NewSecretHex(6), eng::Guid::NewSecretHex(32)},
        recorder(eng::HttpClient::Instance()),
        client(recorder, identity) {}

  QuickRanking::kError Run() {
    bool done = false;
    QuickRanking::kError got = QuickRanking::kError::None;
    client.CheckSeasonAndSaveRanking("計測", kWorstScore, identity.userName, [&](QuickRanking::kError error) {
      got = error;
      done = true;
    });
    while (!done) {
      eng::MainThreadQueue::Instance().RunPosted();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return got;
  }

  QuickRanking::Identity identity;
  Recorder recorder;
  QuickRanking client;
};

// Fills the term's class up to `rows` rows; false (and the benchmark skipped) if it cannot.
bool TermHolds(int rows, benchmark::State& state) {
  if (Env("TOMOKAZE_TEST_BACKEND_URL").empty()) {
    state.SkipWithError("no backend: eval \"$(backend/run env)\" first");
    return false;
  }
  eng::Settings::SetOverride("backend_url", Env("TOMOKAZE_TEST_BACKEND_URL"));
  eng::Settings::SetOverride("backend_app_id", Env("TOMOKAZE_TEST_APP_ID"));
  eng::Settings::SetOverride("backend_client_key", Env("TOMOKAZE_TEST_CLIENT_KEY"));
  eng::Settings::SetOverride("backend_timeout", "60");
  Chain probe;
  if (probe.Run() != QuickRanking::kError::None) {
    state.SkipWithError("the chain fails against this backend");
    return false;
  }
  const int missing = rows - probe.client.GetRanking().Count();
  if (missing <= 0) return true;
  const std::string admin = Env("TOMOKAZE_TEST_BACKEND_ADMIN");
  if (admin.empty() ||
      std::system((admin + " dummy " + std::to_string(missing) + " --bulk >/dev/null").c_str()) != 0) {
    state.SkipWithError("cannot write the dummy rows (TOMOKAZE_TEST_BACKEND_ADMIN)");
    return false;
  }
  return true;
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const size_t at = static_cast<size_t>(p / 100 * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

void BM_NationalChain(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  if (!TermHolds(rows, state)) return;
  Chain chain;
  chain.Run();  // the player's row exists from here on: every chain updates it
  std::vector<double> millis;
  size_t bytes = 0;
  int rounds = 0;
  for (auto _ : state) {
    chain.recorder.Reset();
    const auto start = std::chrono::steady_clock::now();
    if (chain.Run() != QuickRanking::kError::None) state.SkipWithError("the chain failed");
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / 1000);
    millis.push_back(took.count());
    bytes += chain.recorder.Bytes();
    rounds = chain.recorder.rounds;
  }
  state.counters["rows"] = chain.client.GetRanking().Count();
  state.counters["place"] = chain.client.GetRanking().MyRank();
  state.counters["p50_ms"] = Percentile(millis, 50);
  state.counters["p99_ms"] = Percentile(millis, 99);
  state.counters["KB_per_chain"] = static_cast<double>(bytes) / 1024 / static_cast<double>(millis.size());
  state.counters["round_trips"] = rounds;
}
BENCHMARK(BM_NationalChain)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
