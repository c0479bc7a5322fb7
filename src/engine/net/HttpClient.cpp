#include "engine/net/HttpClient.h"

#include "engine/net/CurlHttpClient.h"

namespace eng {
namespace {

std::unique_ptr<HttpClient>& Slot() {
  static std::unique_ptr<HttpClient> client;
  return client;
}

}  // namespace

HttpClient& HttpClient::Instance() {
  auto& client = Slot();
  if (!client) client = std::make_unique<CurlHttpClient>();
  return *client;
}

void HttpClient::SetInstance(std::unique_ptr<HttpClient> client) { Slot() = std::move(client); }

}  // namespace eng
