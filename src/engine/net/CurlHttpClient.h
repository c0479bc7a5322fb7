#pragma once
// HttpClient on libcurl: one worker thread drives every transfer at once through a
// curl multi handle and posts each finished one to the main loop. Destroying the
// client stops the worker at once; transfers still running are abandoned and
// their callbacks never run (the game is going away).
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"

namespace eng {

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void Send(HttpRequest request, HttpCallback done) override;

  struct Transfer;  // one request on its way (CurlHttpClient.cpp)

 private:
  void Run();
  void StartWaiting();
  void Finish(Transfer* transfer, int curlResult);

  void* multi_ = nullptr;  // CURLM*, kept out of this header
  std::mutex mutex_;
  std::deque<std::unique_ptr<Transfer>> waiting_;
  bool stopping_ = false;
  std::vector<Transfer*> active_;  // on the wire; worker only
  std::thread worker_;
};

}  // namespace eng
