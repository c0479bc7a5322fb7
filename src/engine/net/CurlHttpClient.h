#pragma once
// HttpClient on libcurl: one worker thread drives every transfer at once through a
// curl multi handle and posts each finished one to the main loop. Answers with a
// digest go through a few digest threads first, so reading one large answer holds
// up neither the transfers nor the other answers. Destroying the client stops its
// threads at once; requests still under way are abandoned and their callbacks never
// run (the game is going away).
//
// Answers on the wire hold at most maxBufferedBytes together: past it, every
// transfer but the oldest is paused until that one ends, so ten large answers at
// once cost what one does (the oldest may always go on, up to its own cap).
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"

namespace eng {

class CurlHttpClient : public HttpClient {
 public:
  static constexpr size_t kMaxBufferedBytes = 64u << 20;

  explicit CurlHttpClient(size_t maxBufferedBytes = kMaxBufferedBytes);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  static constexpr unsigned kDigesters = 4;  // at most; one per core below that

  void Send(HttpRequest request, HttpCallback done) override;

  struct Transfer;  // one request on its way (CurlHttpClient.cpp)

 private:
  void Run();
  void StartWaiting();
  void Finish(Transfer* transfer, int curlResult);
  void ResumePaused();
  void Digest();
  static size_t Receive(char* data, size_t size, size_t count, void* transfer);

  void* multi_ = nullptr;  // CURLM*, kept out of this header
  std::mutex mutex_;
  std::deque<std::unique_ptr<Transfer>> waiting_;
  bool stopping_ = false;
  std::vector<Transfer*> active_;  // on the wire, oldest first; worker only
  const size_t maxBufferedBytes_;
  size_t bufferedBytes_ = 0;  // of the answers on the wire; worker only
  std::thread worker_;

  std::mutex digestMutex_;
  std::condition_variable digestWaiting_;
  std::deque<std::function<void()>> digests_;  // each digests one answer and posts it
  bool digestStopping_ = false;
  std::vector<std::thread> digesters_;
};

}  // namespace eng
