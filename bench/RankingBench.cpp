// The national chain (season check, post, fetch, fetch again) with 10,000 rows in
// the term's class, through the ranking client, against the very same requests sent
// straight to Parse with libcurl and nothing else: what the client adds on top of
// the backend's own time (JSON reading, the list, the main-loop hand-over).
//
// Needs a running backend: eval "$(backend/run env)" (TOMOKAZE_TEST_BACKEND_URL,
// TOMOKAZE_TEST_APP_ID, TOMOKAZE_TEST_CLIENT_KEY, TOMOKAZE_TEST_BACKEND_ADMIN). The
// first run tops the current term's class up to 10,000 rows with the operator's
// dummy rows.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "ranking/QuickRanking.h"

namespace {

constexpr int kRows = 10000;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Passes every request on, remembering them in rounds: the requests sent before any
// answer of the round came back go out together.
class Recorder : public eng::HttpClient {
 public:
  explicit Recorder(eng::HttpClient& inner) : inner_(inner) {}
  void Send(eng::HttpRequest request, eng::HttpCallback done) override {
    if (rounds.empty() || answered_) rounds.emplace_back();
    answered_ = false;
    rounds.back().push_back(request);
    inner_.Send(std::move(request), [this, done = std::move(done)](eng::HttpResponse response) {
      answered_ = true;
      done(std::move(response));
    });
  }
  std::vector<std::vector<eng::HttpRequest>> rounds;

 private:
  eng::HttpClient& inner_;
  bool answered_ = false;
};

// The rounds sent straight with libcurl: each round's requests at once, the next
// round when all have answered. Returns false if any answer was not a success.
bool Replay(CURLM* multi, const std::vector<std::vector<eng::HttpRequest>>& rounds) {
  bool ok = true;
  for (const auto& round : rounds) {
    std::vector<CURL*> handles;
    std::vector<std::string> bodies(round.size());
    std::vector<curl_slist*> headers(round.size(), nullptr);
    for (size_t i = 0; i < round.size(); ++i) {
      CURL* easy = curl_easy_init();
      curl_easy_setopt(easy, CURLOPT_URL, round[i].url.c_str());
      for (const auto& h : round[i].headers) headers[i] = curl_slist_append(headers[i], h.c_str());
      curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers[i]);
      if (round[i].method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, round[i].method.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, round[i].body.c_str());
      }
      curl_easy_setopt(
          easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* out) {
            static_cast<std::string*>(out)->append(data, size * n);
            return size * n;
          });
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[i]);
      curl_multi_add_handle(multi, easy);
      handles.push_back(easy);
    }
    int running = 1;
    while (running > 0) {
      curl_multi_perform(multi, &running);
      if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (size_t i = 0; i < handles.size(); ++i) {
      long status = 0;
      curl_easy_getinfo(handles[i], CURLINFO_RESPONSE_CODE, &status);
      ok = ok && status >= 200 && status < 300;
      curl_multi_remove_handle(multi, handles[i]);
      curl_easy_cleanup(handles[i]);
      curl_slist_free_all(headers[i]);
    }
  }
  return ok;
}

class Chain {
 public:
  Chain()
      : identity{"bench-" + eng::Guid::NewSecretHex(6), eng::Guid::NewSecretHex(32)},
        recorder(eng::HttpClient::Instance()),
        client(recorder, identity) {}

  // Season check, post and fetch, then the fetch once more, as the overview runs it.
  QuickRanking::kError Run() {
    using kError = QuickRanking::kError;
    kError error = Step([&](QuickRanking::Callback done) { client.CheckSeason(done); });
    if (error == kError::None)
      error = Step(
          [&](QuickRanking::Callback done) { client.SaveRanking("計測", 123456, identity.userName, done); });
    if (error == kError::None) error = Step([&](QuickRanking::Callback done) { client.FetchRanking(done); });
    return error;
  }

  QuickRanking::Identity identity;
  Recorder recorder;
  QuickRanking client;

 private:
  template <class Op>
  static QuickRanking::kError Step(Op op) {
    bool done = false;
    QuickRanking::kError got = QuickRanking::kError::None;
    op([&](QuickRanking::kError error) {
      got = error;
      done = true;
    });
    while (!done) {
      eng::MainThreadQueue::Instance().RunPosted();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return got;
  }
};

bool SetUpBackend(benchmark::State& state) {
  if (Env("TOMOKAZE_TEST_BACKEND_URL").empty()) {
    state.SkipWithError("no backend: eval \"$(backend/run env)\" first");
    return false;
  }
  eng::Settings::SetOverride("backend_url", Env("TOMOKAZE_TEST_BACKEND_URL"));
  eng::Settings::SetOverride("backend_app_id", Env("TOMOKAZE_TEST_APP_ID"));
  eng::Settings::SetOverride("backend_client_key", Env("TOMOKAZE_TEST_CLIENT_KEY"));
  eng::Settings::SetOverride("backend_timeout", "30");
  static bool seeded = false;
  if (seeded) return true;
  Chain probe;
  if (probe.Run() != QuickRanking::kError::None) {
    state.SkipWithError("the chain fails against this backend");
    return false;
  }
  const int missing = kRows - static_cast<int>(probe.client.GetRanking().Count());
  if (missing > 0) {
    const std::string admin = Env("TOMOKAZE_TEST_BACKEND_ADMIN");
    if (admin.empty() ||
        std::system((admin + " dummy " + std::to_string(missing) + " >/dev/null").c_str()) != 0) {
      state.SkipWithError("cannot post the dummy rows (TOMOKAZE_TEST_BACKEND_ADMIN)");
      return false;
    }
  }
  seeded = true;
  return true;
}

void BM_NationalChainThroughTheClient(benchmark::State& state) {
  if (!SetUpBackend(state)) return;
  Chain chain;
  for (auto _ : state) {
    if (chain.Run() != QuickRanking::kError::None) state.SkipWithError("the chain failed");
  }
  state.counters["rows"] = static_cast<double>(chain.client.GetRanking().Count());
}
BENCHMARK(BM_NationalChainThroughTheClient)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

void BM_SameRequestsStraightToParse(benchmark::State& state) {
  if (!SetUpBackend(state)) return;
  Chain chain;
  chain.Run();  // records the requests, and makes this player's row so the replays update it
  chain.recorder.rounds.clear();
  chain.Run();
  CURLM* multi = curl_multi_init();
  for (auto _ : state) {
    if (!Replay(multi, chain.recorder.rounds)) state.SkipWithError("a replayed request failed");
  }
  curl_multi_cleanup(multi);
  state.counters["rounds"] = static_cast<double>(chain.recorder.rounds.size());
}
BENCHMARK(BM_SameRequestsStraightToParse)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
