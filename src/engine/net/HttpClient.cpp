#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include "engine/net/FetchHttpClient.h"
#else
#include "engine/net/CurlHttpClient.h"
#endif

namespace eng {

long HttpRequest::TimeoutMilliseconds() const {
  constexpr double kMaxMilliseconds = 3600.0 * 1000;
  const double milliseconds = timeoutSeconds * 1000;
  if (!(milliseconds >= 1)) return 1;  // not-a-number too
  // Rounded up: a request cut to an operation's deadline never gives up before it.
  return static_cast<long>(std::ceil(std::min(milliseconds, kMaxMilliseconds)));
}

namespace {

std::unique_ptr<HttpClient>& Slot() {
  static std::unique_ptr<HttpClient> client;
  return client;
}

}  // namespace

HttpClient& HttpClient::Instance() {
  auto& client = Slot();
#ifdef __EMSCRIPTEN__
  if (!client) client = std::make_unique<FetchHttpClient>();
#else
  if (!client) client = std::make_unique<CurlHttpClient>();
#endif
  return *client;
}

void HttpClient::SetInstance(std::unique_ptr<HttpClient> client) { Slot() = std::move(client); }

}  // namespace eng
