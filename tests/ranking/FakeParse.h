#pragma once
// A stand-in for the ranking backend on loopback, answering the client's routes as
// Parse does from rows the test gives, unless a fault the test sets answers first:
// conditions (equality, $ne, $lt, $lte, $gt, $gte, $eq, $or; dates by their text), the
// ranking's order or its reverse, skip, limit and count. Posts and updates change
// its rows as Parse would. It records what was asked.
#include <algorithm>
#include <cctype>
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
    std::string id = "id";
    for (char c : user)
      if (std::isalnum(static_cast<unsigned char>(c))) id += c;
    return {
        {"objectId", id},   {"Name", name},   {"Score", score},   {"UserName", user},
        {"Season", season}, {"Dummy", false}, {"Ignore", ignore}, {"updatedAt", "2024-05-15T00:30:12.345Z"}};
  }

  void SetRows(nlohmann::json list) {
    std::lock_guard lock(mutex);
    rows = std::move(list);
    Sort();
  }
  nlohmann::json Rows() const {
    std::lock_guard lock(mutex);
    return rows;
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
  using json = nlohmann::json;

  // The ranking's order: fewer days first, then the later update, then objectId.
  // Rows of the wrong shape, planted by a test, sort as they are given.
  static bool Before(const json& a, const json& b) {
    if (a["Score"] != b["Score"]) return a["Score"] < b["Score"];
    if (a["updatedAt"] != b["updatedAt"]) return a["updatedAt"] > b["updatedAt"];
    return a["objectId"] < b["objectId"];
  }
  void Sort() {
    const bool wellFormed = std::all_of(rows.begin(), rows.end(), [](const json& r) {
      return r.is_object() && r.contains("Score") && r["Score"].is_number_integer() &&
             r.contains("updatedAt") && r["updatedAt"].is_string() && r.contains("objectId") &&
             r["objectId"].is_string();
    });
    if (wellFormed) std::stable_sort(rows.begin(), rows.end(), Before);
  }
  // A date condition compares by its text, which sorts as the time does.
  static json Plain(const json& value) {
    return value.is_object() && value.contains("iso") ? value["iso"] : value;
  }
  static bool Holds(const json& row, const json& where) {
    if (!row.is_object()) return true;  // a broken row the test planted: always listed
    for (const auto& [key, condition] : where.items()) {
      if (key == "$or") {
        if (std::none_of(condition.begin(), condition.end(), [&](const json& c) { return Holds(row, c); }))
          return false;
        continue;
      }
      const json value = row.contains(key) ? row[key] : json();
      if (!condition.is_object() || condition.contains("__type")) {
        if (value != Plain(condition)) return false;
        continue;
      }
      for (const auto& [op, operand] : condition.items()) {
        const json bound = Plain(operand);
        if ((op == "$ne" && value == bound) || (op == "$eq" && value != bound) ||
            (op == "$lt" && !(value < bound)) || (op == "$gt" && !(value > bound)) ||
            (op == "$lte" && !(value <= bound)) || (op == "$gte" && !(value >= bound)))
          return false;
      }
    }
    return true;
  }

  Reply Answer(const Request& r) {
    std::lock_guard lock(mutex);
    if (fault)
      if (std::optional<Reply> faulty = fault(r)) return *faulty;
    const std::string path = r.Path();
    if (path == "/parse/health") return {200, R"({"status":"ok"})"};
    if (path.rfind("/parse/classes/", 0) != 0) return {404, R"({"code":101,"error":"not found"})"};
    if (path == "/parse/classes/Season") return {200, json{{"results", {{{"num", seasonNum}}}}}.dump()};
    // Saves come after the rows a test gives (those of 00:30), a minute apart.
    ++nbSaves;
    const std::string now = "2024-05-15T0" + std::to_string(1 + nbSaves / 60) + ":" +
                            (nbSaves % 60 < 10 ? "0" : "") + std::to_string(nbSaves % 60) + ":00.000Z";
    if (r.method == "POST") {
      json row = json::parse(r.body);
      row["objectId"] = "new" + std::to_string(nbSaves);
      row["updatedAt"] = now;
      rows.push_back(row);
      Sort();
      return {201, json{{"objectId", row["objectId"]}, {"createdAt", now}}.dump()};
    }
    if (r.method == "PUT") {
      const std::string id = path.substr(path.rfind('/') + 1);
      for (json& row : rows)
        if (row.is_object() && row.value("objectId", "") == id) {
          row.update(json::parse(r.body));
          row["updatedAt"] = now;
        }
      Sort();
      return {200, json{{"updatedAt", now}}.dump()};
    }
    const json where = r.Query("where").empty() ? json::object() : json::parse(r.Query("where"));
    json found = json::array();
    for (const json& row : rows)
      if (Holds(row, where)) found.push_back(row);
    if (r.Query("order").rfind("-Score", 0) == 0) std::reverse(found.begin(), found.end());
    const size_t skip = r.Query("skip").empty() ? 0 : std::stoul(r.Query("skip"));
    const size_t limit = r.Query("limit").empty() ? 100 : std::stoul(r.Query("limit"));
    json page = json::array();
    for (size_t i = skip; i < found.size() && i < skip + limit; ++i) page.push_back(found[i]);
    json answer{{"results", page}};
    if (r.Query("count") == "1") answer["count"] = found.size();
    return {200, answer.dump()};
  }

  mutable std::mutex mutex;
  nlohmann::json rows = nlohmann::json::array();
  int seasonNum = 0;
  int nbSaves = 0;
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
