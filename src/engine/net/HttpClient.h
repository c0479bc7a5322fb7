#pragma once
// The game's door to HTTP. A request goes out off the main thread and its answer
// comes back through MainThreadQueue: `done` runs exactly once, on the main loop,
// whatever the network does (an answer of any status, a refused connection, a
// time-out, an answer too large). Nothing blocks the frame.
//
// The desktop client is libcurl on one worker thread (CurlHttpClient); a browser
// build installs a client on the browser's fetch through SetInstance.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PUT
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  double timeoutSeconds = 10;  // the whole exchange, connection included
  // An answer body past this size is dropped and reported as a network error: each
  // caller asks for what its answer can need, so that a hostile server's endless
  // body costs no more memory than a real answer could.
  size_t maxBodyBytes = kMaxBodyBytes;
  static constexpr size_t kMaxBodyBytes = 64u << 20;
  // Work on the answer before it is handed over (reading a large JSON body): runs on
  // the worker where the client has one, so the frame does not pay for it. Its
  // result arrives in HttpResponse::digested; it may empty the body it has read.
  std::function<std::shared_ptr<const void>(struct HttpResponse&)> digest;

  // The time-out in whole milliseconds, at least 1 and at most an hour, whatever
  // the setting held (not-a-number included).
  long TimeoutMilliseconds() const;
};

struct HttpResponse {
  int status = 0;  // the HTTP status; 0 when no answer came
  std::string body;
  std::string error;  // empty when an answer came; else why none did ("Timeout was reached")
  std::shared_ptr<const void> digested;  // what the request's digest made of it, if it has one

  bool Answered() const { return error.empty(); }
  bool Ok() const { return Answered() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(HttpResponse)>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // `done` runs once, from MainThreadQueue::RunPosted on the main thread.
  virtual void Send(HttpRequest request, HttpCallback done) = 0;

  // The client in use: the curl client unless another was installed.
  static HttpClient& Instance();
  static void SetInstance(std::unique_ptr<HttpClient> client);
};

}  // namespace eng
