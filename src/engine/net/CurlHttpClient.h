#pragma once
// HttpClient on libcurl: one worker thread drives every transfer at once through a
// curl multi handle and posts each finished one to the main loop. Answers with a
// digest go through a few digest threads first, so reading one large answer holds
// up neither the transfers nor the other answers. Destroying the client stops its
// threads at once; requests still under way are abandoned and their callbacks never
// run (the game is going away).
//
// Answers hold at most maxBufferedBytes together, counted from their first byte
// until their callback has run (on the wire, being digested, waiting for the
// frame): past it, transfers are paused until bytes are given back, so ten large
// answers at once cost what about two do. The oldest on the wire goes on past the
// budget (up to its own cap) once every answer before it has been handed over, so
// the wire never stalls for good.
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
  struct Buffered;  // the bytes the answers hold, shared with what carries them

 private:
  void Run();
  void StartWaiting();
  void Finish(Transfer* transfer, int curlResult);
  void ResumePaused();
  bool MayReceive(const Transfer& transfer, size_t bytes) const;
  void Digest();
  static size_t Receive(char* data, size_t size, size_t count, void* transfer);

  void* multi_ = nullptr;  // CURLM*, kept out of this header
  std::mutex mutex_;
  std::deque<std::unique_ptr<Transfer>> waiting_;
  bool stopping_ = false;
  std::vector<Transfer*> active_;  // on the wire, oldest first; worker only
  const size_t maxBufferedBytes_;
  std::shared_ptr<Buffered> buffered_;
  size_t wireBytes_ = 0;  // of the answers still on the wire; worker only
  std::thread worker_;

  std::mutex digestMutex_;
  std::condition_variable digestWaiting_;
  std::deque<std::function<void()>> digests_;  // each digests one answer and posts it
  bool digestStopping_ = false;
  std::vector<std::thread> digesters_;
};

}  // namespace eng
