#pragma once
// A small HTTP server on loopback that answers as a test tells it: for the faults a
// real backend cannot be made to show (an error status, a slow or malformed answer,
// wrong types), and to see what the game sent. Each connection is answered on a
// thread of its own and closed; it listens on a free port until destroyed or Stop()ped, after
// which connections are refused.
//
//   StandInServer server([](const StandInServer::Request& r) { return StandInServer::Reply{500, "{}"}; });
//   eng::Settings::SetOverride("backend_url", server.Url() + "/parse");
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class StandInServer {
 public:
  struct Request {
    std::string method;
    std::string target;  // path and query as sent, "/parse/classes/Season?where=..."
    std::string body;
    std::vector<std::string> headers;  // "Name: value" as sent
    // The target's path without the query, and one query value, percent-decoded.
    std::string Path() const;
    std::string Query(const std::string& key) const;
  };
  struct Reply {
    int status = 200;
    std::string body = "{}";
    double delaySeconds = 0;  // waits this long before answering
    // A large answer without holding it: after `body`, `fill` over and over for
    // fillBytes bytes (the last piece cut), then `tail`.
    std::string fill = {};
    size_t fillBytes = 0;
    std::string tail = {};
  };
  using Handler = std::function<Reply(const Request&)>;

  explicit StandInServer(Handler handler);
  ~StandInServer();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  std::string Url() const;  // "http://127.0.0.1:<port>"
  void Stop();
  std::vector<Request> Requests() const;
  int NbRequests() const;

  static std::string Decode(const std::string& text);

 private:
  void Serve();
  void Answer(int connection);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::thread thread_;
  std::vector<std::thread> connections_;  // the serving thread's only
};
