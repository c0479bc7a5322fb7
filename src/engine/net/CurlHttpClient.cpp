#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"
#include "engine/net/MainThreadQueue.h"

namespace eng {

namespace {

// libcurl is opened when the first client is made rather than linked: with its TLS,
// compression and name libraries it is a good part of what the loader would
// otherwise resolve at every start-up, and the title never goes on the network.
// These are the functions the client calls, each under its name without "curl_".
// clang-format off
#define TOMOKAZE_CURL_FUNCTIONS(X) \
  X(global_init) \
  X(easy_init) \
  X(easy_cleanup) \
  X(easy_setopt) \
  X(easy_getinfo) \
  X(easy_strerror) \
  X(slist_append) \
  X(slist_free_all) \
  X(multi_init) \
  X(multi_cleanup) \
  X(multi_add_handle) \
  X(multi_remove_handle) \
  X(multi_perform) \
  X(multi_poll) \
  X(multi_info_read) \
  X(multi_wakeup) \
  X(easy_pause)
// clang-format on

struct CurlLibrary {
#define TOMOKAZE_CURL_MEMBER(name) decltype(&curl_##name) name = nullptr;
  TOMOKAZE_CURL_FUNCTIONS(TOMOKAZE_CURL_MEMBER)
#undef TOMOKAZE_CURL_MEMBER
};

SharedLibrary& Library() {
  static SharedLibrary library("libcurl.so.4");
  return library;
}

std::optional<CurlLibrary> Bound() {
  SharedLibrary& library = Library();
  CurlLibrary curl;
  bool bound = library.IsOpen();
#define TOMOKAZE_CURL_SYMBOL(name) bound = bound && library.Bind(curl.name, "curl_" #name);
  TOMOKAZE_CURL_FUNCTIONS(TOMOKAZE_CURL_SYMBOL)
#undef TOMOKAZE_CURL_SYMBOL
  if (bound) curl.global_init(CURL_GLOBAL_DEFAULT);
  return bound ? std::optional(curl) : std::nullopt;
}

const std::optional<CurlLibrary>& Loaded() {
  static const std::optional<CurlLibrary> curl = Bound();
  return curl;
}

// Called only once the client has found the library loaded.
const CurlLibrary& Curl() { return *Loaded(); }

}  // namespace

struct CurlHttpClient::Buffered {
  std::atomic<size_t> bytes{0};
  std::mutex mutex;
  CURLM* multi = nullptr;  // woken when bytes come back; null once the client is gone

  void GiveBack(size_t n) {
    if (n == 0) return;
    bytes -= n;
    std::lock_guard lock(mutex);
    if (multi) Curl().multi_wakeup(multi);  // a paused transfer may go on
  }
};

namespace {

// One answer's bytes, counted until the last thing carrying the answer is gone.
class HeldBytes {
 public:
  HeldBytes(std::shared_ptr<CurlHttpClient::Buffered> buffered, size_t bytes)
      : buffered_(std::move(buffered)), bytes_(bytes) {}
  HeldBytes(const HeldBytes&) = delete;
  HeldBytes& operator=(const HeldBytes&) = delete;
  ~HeldBytes() { buffered_->GiveBack(bytes_); }

 private:
  std::shared_ptr<CurlHttpClient::Buffered> buffered_;
  size_t bytes_;
};

}  // namespace

struct CurlHttpClient::Transfer {
  CurlHttpClient* client = nullptr;
  HttpRequest request;
  HttpCallback done;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool tooLarge = false;
  bool paused = false;  // waits for room among the answers on the wire

  ~Transfer() {
    if (easy) Curl().easy_cleanup(easy);
    if (headers) Curl().slist_free_all(headers);
  }
};

namespace {

void Configure(CurlHttpClient::Transfer& t, curl_write_callback receive) {
  const CurlLibrary& curl = Curl();
  CURL* easy = t.easy;
  curl.easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.request.TimeoutMilliseconds());
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl.easy_setopt(easy, CURLOPT_PRIVATE, &t);
  for (const std::string& header : t.request.headers)
    t.headers = curl.slist_append(t.headers, header.c_str());
  curl.easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
  if (t.request.method == "GET") return;
  // POSTFIELDS is not copied: the body lives in the transfer as long as curl needs it.
  curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.request.method.c_str());
  curl.easy_setopt(easy, CURLOPT_POSTFIELDS, t.request.body.c_str());
  curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
}

}  // namespace

size_t CurlHttpClient::Receive(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  CurlHttpClient& client = *transfer->client;
  const size_t bytes = size * count;
  if (transfer->response.body.size() + bytes > transfer->request.maxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  if (!client.MayReceive(*transfer, bytes)) {
    transfer->paused = true;
    return CURL_WRITEFUNC_PAUSE;  // curl keeps these bytes and offers them again on resuming
  }
  transfer->response.body.append(data, bytes);
  client.buffered_->bytes += bytes;
  client.wireBytes_ += bytes;
  return bytes;
}

// Within the budget; or, past it, the oldest transfer on the wire once every answer
// that came in before has been handed over, so that the wire never stalls for good.
bool CurlHttpClient::MayReceive(const Transfer& transfer, size_t bytes) const {
  const size_t held = buffered_->bytes;
  if (held + bytes <= maxBufferedBytes_) return true;
  return active_.front() == &transfer && held == wireBytes_;
}

CurlHttpClient::CurlHttpClient(size_t maxBufferedBytes)
    : maxBufferedBytes_(maxBufferedBytes), buffered_(std::make_shared<Buffered>()) {
  if (!Loaded()) {
    Log::Error("network: cannot load libcurl (" + Library().Error() + "); every request fails");
    return;
  }
  multi_ = Curl().multi_init();
  buffered_->multi = static_cast<CURLM*>(multi_);
  worker_ = std::thread([this] { Run(); });
  const unsigned cores = std::thread::hardware_concurrency();
  for (unsigned i = 0; i < std::clamp(cores, 1u, kDigesters); ++i)
    digesters_.emplace_back([this] { Digest(); });
}

CurlHttpClient::~CurlHttpClient() {
  if (!multi_) return;  // no library, no threads
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Curl().multi_wakeup(multi_);
  worker_.join();
  {
    std::lock_guard lock(buffered_->mutex);
    buffered_->multi = nullptr;  // answers still on their way give their bytes back to no one
  }
  Curl().multi_cleanup(multi_);
  {
    std::lock_guard lock(digestMutex_);
    digestStopping_ = true;
  }
  digestWaiting_.notify_all();
  for (std::thread& digester : digesters_) digester.join();
}

void CurlHttpClient::Send(HttpRequest request, HttpCallback done) {
  if (!multi_) {
    HttpResponse failed;
    failed.error = "no HTTP library (libcurl) could be loaded";
    MainThreadQueue::Instance().Post([done = std::move(done), failed]() mutable { done(std::move(failed)); });
    return;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->client = this;
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(transfer));
  }
  Curl().multi_wakeup(multi_);
}

void CurlHttpClient::StartWaiting() {
  std::deque<std::unique_ptr<Transfer>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(waiting_);
  }
  for (auto& owned : batch) {
    Transfer* transfer = owned.release();  // owned by curl's private pointer until Finish
    transfer->easy = Curl().easy_init();
    if (!transfer->easy) {
      Finish(transfer, CURLE_FAILED_INIT);
      continue;
    }
    Configure(*transfer, &CurlHttpClient::Receive);
    if (Curl().multi_add_handle(static_cast<CURLM*>(multi_), transfer->easy) != CURLM_OK)
      Finish(transfer, CURLE_FAILED_INIT);
    else
      active_.push_back(transfer);
  }
}

void CurlHttpClient::Finish(Transfer* transfer, int curlResult) {
  std::unique_ptr<Transfer> owned(transfer);
  HttpResponse& response = owned->response;
  wireBytes_ -= response.body.size();
  if (owned->tooLarge) {
    response.error = "the answer is larger than " + std::to_string(owned->request.maxBodyBytes) + " bytes";
  } else if (curlResult != CURLE_OK) {
    response.error = Curl().easy_strerror(static_cast<CURLcode>(curlResult));
  } else {
    long status = 0;
    Curl().easy_getinfo(owned->easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
  }
  // A failed answer's bytes are dropped here and given back at once.
  if (!response.error.empty()) {
    buffered_->GiveBack(response.body.size());
    response.body.clear();
  }
  auto held = std::make_shared<HeldBytes>(buffered_, response.body.size());
  auto done = std::make_shared<HttpCallback>(std::move(owned->done));
  auto answer = std::make_shared<HttpResponse>(std::move(response));
  auto post = [done, answer, held] {
    MainThreadQueue::Instance().Post([done, answer, held] { (*done)(std::move(*answer)); });
  };
  if (!owned->request.digest) return post();
  std::lock_guard lock(digestMutex_);
  digests_.push_back([digest = std::move(owned->request.digest), answer, post] {
    answer->digested = digest(*answer);
    post();
  });
  digestWaiting_.notify_one();
}

void CurlHttpClient::Digest() {
  for (;;) {
    std::function<void()> next;
    {
      std::unique_lock lock(digestMutex_);
      digestWaiting_.wait(lock, [this] { return digestStopping_ || !digests_.empty(); });
      if (digestStopping_) return;
      next = std::move(digests_.front());
      digests_.pop_front();
    }
    next();
  }
}

// A paused transfer goes on once it may receive again.
void CurlHttpClient::ResumePaused() {
  for (Transfer* transfer : active_) {
    if (!transfer->paused || !MayReceive(*transfer, 1)) continue;
    transfer->paused = false;
    Curl().easy_pause(transfer->easy, CURLPAUSE_CONT);  // may deliver, and pause it again, at once
  }
}

void CurlHttpClient::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    StartWaiting();
    int stillRunning = 0;
    Curl().multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = Curl().multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      const CURLcode result = message->data.result;
      Curl().multi_remove_handle(multi, message->easy_handle);
      active_.erase(std::find(active_.begin(), active_.end(), transfer));
      Finish(transfer, result);
    }
    ResumePaused();
    Curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Stopping: what is still on the wire is dropped without a callback.
  for (Transfer* transfer : active_) {
    Curl().multi_remove_handle(multi, transfer->easy);
    delete transfer;
  }
  active_.clear();
  std::lock_guard lock(mutex_);
  waiting_.clear();
}

}  // namespace eng
