// Fuzzes the ranking client's reading of the backend's answers: whatever a server
// sends, every operation must end in its one callback, never crash, hang or trip a
// sanitizer. The input picks an operation and then, request by request, the status
// and body of each answer; an in-process HTTP client hands them over as the real
// one does (the digest first, then the callback on the main loop). The health check
// always answers, so every input reaches the readers behind it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "ranking/QuickRanking.h"

namespace {

class FuzzedHttpClient : public eng::HttpClient {
 public:
  explicit FuzzedHttpClient(FuzzedDataProvider& input) : input_(input) {}

  void Send(eng::HttpRequest request, eng::HttpCallback done) override {
    eng::HttpResponse response;
    const bool health = request.url.ends_with("/health");
    static constexpr int kStatuses[] = {200, 201, 400, 404, 500, 999};
    response.status = health ? 200 : kStatuses[input_.ConsumeIntegralInRange<size_t>(0, 5)];
    response.body = health ? R"({"status":"ok"})" : input_.ConsumeRandomLengthString(request.maxBodyBytes);
    if (!health && input_.remaining_bytes() == 0 && response.body.empty()) {
      response.status = 0;
      response.error = "no answer";  // the input ran out: the network went away
    }
    if (request.digest) response.digested = request.digest(response);
    auto callback = std::make_shared<eng::HttpCallback>(std::move(done));
    eng::MainThreadQueue::Instance().Post(
        [callback, response = std::move(response)]() mutable { (*callback)(std::move(response)); });
  }

 private:
  FuzzedDataProvider& input_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    eng::Log::SetSink([](eng::Log::Level, std::string_view) {});
    eng::Settings::SetOverride("backend_url", "http://fuzz.invalid/parse");
    eng::Settings::SetOverride("backend_app_id", "fuzz");
    return true;
  }();
  (void)ready;
  FuzzedDataProvider input(data, size);
  FuzzedHttpClient http(input);
  QuickRanking client(http, QuickRanking::Identity{"fuzz-user", "fuzz-owner-key-0123456789"});
  int calls = 0;
  auto done = [&calls](QuickRanking::kError) { ++calls; };
  switch (input.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
      client.CheckSeason(done);
      break;
    case 1:
      client.FetchRanking(done);
      break;
    case 2:
      client.SaveRanking(".fuzz", 5000, "fuzz-user", done);
      break;
    case 3:
      client.CheckSeasonAndSaveRanking(".fuzz", 5000, "fuzz-user", done);
      break;
    default:
      client.FetchFile("forReview010.txt", [&calls](bool) { ++calls; });
      break;
  }
  // Each answer is posted at once, so a chain ends within as many rounds as it has steps.
  for (int round = 0; round < 64 && calls == 0; ++round) eng::MainThreadQueue::Instance().RunPosted();
  if (calls != 1) __builtin_trap();  // every operation answers exactly once
  // Then a page of whatever list came, as the national ranking's scrolling asks for it.
  const RankingList& list = client.GetRanking();
  if (list.Count() > 0) {
    client.FetchPage(input.ConsumeIntegralInRange<int>(1, list.Count()), [&calls](bool) { ++calls; });
    for (int round = 0; round < 8 && calls == 1; ++round) eng::MainThreadQueue::Instance().RunPosted();
    if (calls != 2) __builtin_trap();
  }
  for (const auto& [place, row] : list.ReadRows())
    if (row.rankNum != place || place > list.Count()) __builtin_trap();  // rows sit at their places
  return 0;
}
