#pragma once
// A stand-in for the ranking backend on loopback, answering the client's routes as
// Parse does from rows the test gives (already in ranking order), unless a fault
// the test sets answers first. It records what was asked and what was saved.
#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/MainThreadQueue.h"
#include "support/StandInServer.h"

class FakeParse {
 public:
  using Request = StandInServer::Request;
  using Reply = StandInServer::Reply;
  using Fault = std::function<std::optional<Reply>(const Request&)>;

  FakeParse() : server([this](const Request& r) { return Answer(r); }) {}

  std::string Url() const { return server.Url() + "/parse"; }

  // A ranking row as the server returns it.
  static nlohmann::json Row(const std::string& name, int score, const std::string& user, int season = 0,
                            bool ignore = false) {
    return {{"objectId", "id" + user}, {"Name", name},
            {"Score", score},          {"UserName", user},
            {"Season", season},        {"Dummy", false},
            {"Ignore", ignore},        {"updatedAt", "2024-05-15T00:30:12.345Z"}};
  }

  void SetRows(nlohmann::json list) {
    std::lock_guard lock(mutex);
    rows = std::move(list);
  }
  void SetSeasonNum(int num) {
    std::lock_guard lock(mutex);
    seasonNum = num;
  }
  void SetFault(Fault fault) {
    std::lock_guard lock(mutex);
    this->fault = std::move(fault);
  }
  // Requests whose method is `method` and whose path ends with `suffix`.
  int NbAsked(const std::string& method, const std::string& suffix) const {
    int n = 0;
    for (const Request& r : server.Requests()) {
      const std::string path = r.Path();
      n += r.method == method && path.size() >= suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    return n;
  }
  std::optional<Request> Last(const std::string& method) const {
    std::optional<Request> last;
    for (const Request& r : server.Requests())
      if (r.method == method) last = r;
    return last;
  }

  StandInServer server;

 private:
  Reply Answer(const Request& r) {
    std::lock_guard lock(mutex);
    if (fault)
      if (std::optional<Reply> faulty = fault(r)) return *faulty;
    const std::string path = r.Path();
    if (path == "/parse/health") return {200, R"({"status":"ok"})"};
    if (path.rfind("/parse/classes/", 0) != 0) return {404, R"({"code":101,"error":"not found"})"};
    if (path == "/parse/classes/Season")
      return {200, nlohmann::json{{"results", {{{"num", seasonNum}}}}}.dump()};
    if (r.method == "POST") return {201, R"({"objectId":"new1","createdAt":"2024-05-15T00:30:12.345Z"})"};
    if (r.method == "PUT") return {200, R"({"updatedAt":"2024-05-15T00:30:12.345Z"})"};
    if (r.Query("count") == "1")
      return {200, nlohmann::json{{"results", nlohmann::json::array()}, {"count", rows.size()}}.dump()};
    if (!r.Query("where").empty() && r.Query("where").find("\"UserName\":") == 1)
      return {200, R"({"results":[]})"};
    const size_t skip = r.Query("skip").empty() ? 0 : std::stoul(r.Query("skip"));
    const size_t limit = r.Query("limit").empty() ? 100 : std::stoul(r.Query("limit"));
    nlohmann::json page = nlohmann::json::array();
    for (size_t i = skip; i < rows.size() && i < skip + limit; ++i) page.push_back(rows[i]);
    return {200, nlohmann::json{{"results", page}}.dump()};
  }

  mutable std::mutex mutex;
  nlohmann::json rows = nlohmann::json::array();
  int seasonNum = 0;
  Fault fault;
};

// Runs the main loop's posted work until `done` holds or `limit` of real time passes.
template <class Pred>
bool PumpUntil(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < until) {
    eng::MainThreadQueue::Instance().RunPosted();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}
