#include "engine/net/HttpClient.h"

#ifdef __EMSCRIPTEN__
#include "engine/net/FetchHttpClient.h"
#else
#include "engine/net/CurlHttpClient.h"
#endif

namespace eng {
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
