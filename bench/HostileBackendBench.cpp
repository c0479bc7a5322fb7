// What a hostile backend costs the game in memory: each operation of the ranking
// client against a stand-in server on loopback that answers to hurt (pages of tens
// of megabytes of empty objects, pages of 200 MB, a review file of 60 MB, answers
// nested a million deep). The figures are the peaks, above where they stood before
// the operation and sampled every millisecond, of the process's resident memory and
// of what its heap holds in use (resident memory also keeps what the allocator's
// per-thread arenas hold on to after a free); the server runs in a child process,
// so its own buffers are not counted.
//
//   build/release/bench/bench_HostileBackendBench
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "ranking/QuickRanking.h"
#include "support/StandInServer.h"

namespace {

std::string Row() {
  return R"({"objectId":"o1","Name":"武将","Score":1000,"UserName":"u","Season":0,"Dummy":false,"Ignore":false,)"
         R"("updatedAt":"2024-05-15T00:30:12.345Z"})";
}

StandInServer::Reply Filled(std::string head, std::string piece, size_t bytes, std::string tail) {
  return {.status = 200,
          .body = std::move(head),
          .fill = std::move(piece),
          .fillBytes = bytes,
          .tail = std::move(tail)};
}

// The hostile answers, by the first segment of the path: /<mode>/parse/...
StandInServer::Reply Hostile(const StandInServer::Request& r) {
  const std::string path = r.Path();
  const std::string mode = path.substr(1, path.find('/', 1) - 1);
  if (path.ends_with("/health")) return {200, R"({"status":"ok"})"};
  if (path.find("/files/") != std::string::npos) return Filled("", "x", 60u << 20, "");
  if (path.ends_with("/classes/Season"))
    return {200, R"({"results":)" + std::string(1000000, '[') + std::string(1000000, ']') + "}"};
  if (r.Query("count") == "1") return {200, R"({"results":[],"count":10000})"};
  if (mode == "flood") return Filled(R"({"results":[)", "{},", 63u << 20, "{}]}");
  if (mode == "huge") return Filled(R"({"results":[],"pad":")", "x", 200u << 20, "\"}");
  if (mode == "under") return Filled(R"({"results":[],"pad":")", "x", 31u << 20, "\"}");
  if (mode == "rows")
    return Filled(R"({"results":[)", Row() + ",", 300000 * (Row().size() + 1), Row() + "]}");
  return {200, R"({"results":[]})"};
}

// The stand-in server in a child process; its port comes back through a pipe.
struct ServerProcess {
  pid_t pid = -1;
  int port = 0;
  ServerProcess() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      StandInServer server(&Hostile);
      const std::string url = server.Url();
      const int p = std::stoi(url.substr(url.rfind(':') + 1));
      (void)!write(fds[1], &p, sizeof p);
      for (;;) pause();
    }
    (void)!read(fds[0], &port, sizeof port);
    close(fds[0]);
    close(fds[1]);
  }
  ~ServerProcess() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

ServerProcess& Server() {
  static ServerProcess server;
  return server;
}

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// What the heap holds in use (every arena), apart from what it keeps after a free.
size_t HeapInUseBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The highest value of `measure` while it lives, above where it started, sampled
// every millisecond.
class PeakSampler {
 public:
  explicit PeakSampler(size_t (*measure)())
      : measure_(measure), base_(measure()), thread_([this] {
          while (!stop_) {
            peak_ = std::max(peak_.load(), measure_());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}
  ~PeakSampler() { Stop(); }
  double PeakMegabytes() {
    Stop();
    return (static_cast<double>(peak_) - static_cast<double>(base_)) / (1 << 20);
  }

 private:
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  size_t (*measure_)();
  size_t base_;
  std::atomic<size_t> peak_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

template <class Op>
void Measure(benchmark::State& state, const std::string& mode, Op op) {
  static const bool quiet = (eng::Log::SetSink([](eng::Log::Level, std::string_view) {}), true);
  (void)quiet;
  eng::Settings::SetOverride("backend_url",
                             "http://127.0.0.1:" + std::to_string(Server().port) + "/" + mode + "/parse");
  eng::Settings::SetOverride("backend_timeout", "60");
  eng::Settings::SetOverride("backend_deadline", "120");
  QuickRanking client(eng::HttpClient::Instance(),
                      QuickRanking::Identity{"me", "bench-owner-key-0123456789"});
  for (auto _ : state) {
    PeakSampler resident(&ResidentBytes), inUse(&HeapInUseBytes);
    bool done = false;
    op(client, [&done] { done = true; });
    while (!done) {
      eng::MainThreadQueue::Instance().RunPosted();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.counters["resident_MB"] = resident.PeakMegabytes();
    state.counters["heap_MB"] = inUse.PeakMegabytes();
  }
}

void TenPagesOfEmptyObjects(benchmark::State& state) {
  Measure(state, "flood", [](QuickRanking& c, auto done) { c.FetchRanking([done](auto) { done(); }); });
}
void TenPagesOf200Megabytes(benchmark::State& state) {
  Measure(state, "huge", [](QuickRanking& c, auto done) { c.FetchRanking([done](auto) { done(); }); });
}
void TenPagesJustUnderTheirCap(benchmark::State& state) {
  Measure(state, "under", [](QuickRanking& c, auto done) { c.FetchRanking([done](auto) { done(); }); });
}
void PagesOf300000Rows(benchmark::State& state) {
  Measure(state, "rows", [](QuickRanking& c, auto done) { c.FetchRanking([done](auto) { done(); }); });
}
void ReviewFileOf60Megabytes(benchmark::State& state) {
  Measure(state, "file",
          [](QuickRanking& c, auto done) { c.FetchFile("forReview010.txt", [done](bool) { done(); }); });
}
void SeasonNestedAMillionDeep(benchmark::State& state) {
  Measure(state, "season", [](QuickRanking& c, auto done) { c.CheckSeason([done](auto) { done(); }); });
}

}  // namespace

BENCHMARK(TenPagesOfEmptyObjects)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TenPagesOf200Megabytes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TenPagesJustUnderTheirCap)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PagesOf300000Rows)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReviewFileOf60Megabytes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SeasonNestedAMillionDeep)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  Server();  // forked before any thread starts
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
