#include "engine/net/FetchHttpClient.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/MainThreadQueue.h"

namespace eng {
namespace {

// One request on its way: what fetch reads from until it ends, and who is told.
struct Transfer {
  HttpRequest request;
  HttpCallback done;
  std::vector<std::string> headerParts;  // name, value, name, value...
  std::vector<const char*> headerPointers;
};

void Deliver(emscripten_fetch_t* fetch, bool answered) {
  std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
  HttpResponse response;
  // Fetch reports an answer of any status outside 2xx as an error: it is still an answer.
  if (answered || fetch->status != 0) {
    response.status = fetch->status;
    if (fetch->numBytes > transfer->request.maxBodyBytes)
      response.error = "the answer is too large";
    else
      response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  } else {
    response.error = fetch->statusText[0] ? fetch->statusText : "no answer (network error or time-out)";
  }
  emscripten_fetch_close(fetch);
  // No threads here: the answer is read on the main loop, as the caller asked.
  if (transfer->request.digest) response.digested = transfer->request.digest(response);
  auto done = std::move(transfer->done);
  MainThreadQueue::Instance().Post(
      [done = std::move(done), response = std::move(response)]() mutable { done(std::move(response)); });
}

}  // namespace

void FetchHttpClient::Send(HttpRequest request, HttpCallback done) {
  auto transfer = std::make_unique<Transfer>(Transfer{std::move(request), std::move(done), {}, {}});
  for (const std::string& header : transfer->request.headers) {
    const size_t colon = header.find(':');
    if (colon == std::string::npos) continue;
    const size_t value = header.find_first_not_of(' ', colon + 1);
    transfer->headerParts.push_back(header.substr(0, colon));
    transfer->headerParts.push_back(value == std::string::npos ? "" : header.substr(value));
  }
  for (const std::string& part : transfer->headerParts) transfer->headerPointers.push_back(part.c_str());
  transfer->headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, transfer->request.method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestHeaders = transfer->headerPointers.data();
  attr.requestData = transfer->request.body.empty() ? nullptr : transfer->request.body.data();
  attr.requestDataSize = transfer->request.body.size();
  attr.timeoutMSecs = static_cast<unsigned long>(transfer->request.TimeoutMilliseconds());
  attr.onsuccess = [](emscripten_fetch_t* fetch) { Deliver(fetch, true); };
  attr.onerror = [](emscripten_fetch_t* fetch) { Deliver(fetch, false); };
  const std::string url = transfer->request.url;
  attr.userData = transfer.release();
  emscripten_fetch(&attr, url.c_str());
}

}  // namespace eng
#endif
