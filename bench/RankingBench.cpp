// The national chain as the overview's button runs it (QuickRanking::
// CheckSeasonAndSaveRanking: health; the season and the player's row; the post;
// the top, the own row, its neighbours and its place) with 1,000, 100,000 and
// 1,000,000 rows in the term's class. Per size: the chain's time (p50, p99), its
// round trips and the bytes it moves (request lines, headers and bodies out, bodies
// in), for a player at three places: at the top (fewer days than any dummy row), in
// mid-table (about half the dummy rows ahead) and last (more days than any), where
// the count of the rows ahead covers the whole term.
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

// The dummy rows hold 300 to 1,999 days, evenly spread (backend/admin).
enum class Place { Top, Middle, Last };
int ScoreAt(Place place) {
  switch (place) {
    case Place::Top:
      return 101;  // the fewest days the backend takes
    case Place::Middle:
      return 1'150;  // half the dummy rows ahead
    case Place::Last:
      return 1'000'000;  // more days than any dummy row
  }
  return 0;
}

class Chain {
 public:
  Chain()
      : identity{"bench-" + eng::Guid::NewSecretHex(6), eng::Guid::NewSecretHex(32)},
        recorder(eng::HttpClient::Instance()),
        client(recorder, identity) {}

  QuickRanking::kError Run(int score) {
    bool done = false;
    QuickRanking::kError got = QuickRanking::kError::None;
    client.CheckSeasonAndSaveRanking("計測", score, identity.userName, [&](QuickRanking::kError error) {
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
  if (probe.Run(ScoreAt(Place::Last)) != QuickRanking::kError::None) {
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
  const int score = ScoreAt(static_cast<Place>(state.range(1)));
  if (!TermHolds(rows, state)) return;
  Chain chain;
  chain.Run(score);  // the player's row exists from here on: every chain updates it
  std::vector<double> millis;
  size_t bytes = 0;
  int rounds = 0;
  for (auto _ : state) {
    chain.recorder.Reset();
    const auto start = std::chrono::steady_clock::now();
    if (chain.Run(score) != QuickRanking::kError::None) state.SkipWithError("the chain failed");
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
// The sizes in rising order (each tops the term up), at each size the player at the
// top (at:0), in mid-table (at:1) and last (at:2).
void EachSizeAndPlace(benchmark::internal::Benchmark* bench) {
  for (int rows : {1'000, 100'000, 1'000'000})
    for (Place place : {Place::Top, Place::Middle, Place::Last}) bench->Args({rows, static_cast<int>(place)});
}
BENCHMARK(BM_NationalChain)
    ->ArgNames({"rows", "at"})
    ->Apply(EachSizeAndPlace)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
