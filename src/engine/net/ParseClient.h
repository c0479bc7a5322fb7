#pragma once
// A client of a Parse Server's REST API: find, count, create and update objects of
// a named class, fetch a stored file, ask for health. Only what the game's online
// records need. Conditions and fields are handed over as JSON and sent encoded as
// JSON (never pasted into a query by hand); class names, object ids and file names
// are checked before they reach a URL.
//
// Settings (engine/core/Settings.h):
//   backend_url         the server's mount, "http://127.0.0.1:1337/parse"; empty: no backend
//   backend_app_id      the application id (X-Parse-Application-Id)
//   backend_client_key  the client key, when the server asks for one (X-Parse-Client-Key)
//   backend_timeout     seconds one request may take, 10 by default (0.1 to 120)
//
// Every call answers once, on the main loop (HttpClient), with a ParseAnswer.
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/net/BoundedJson.h"

namespace eng {

class HttpClient;

struct ParseAnswer {
  enum class kStatus {
    Ok,            // a 2xx answer whose body is a JSON object
    NotFound,      // the server's "object not found" (code 101)
    Failed,        // any other error answer of the server (status and code below)
    NetworkError,  // no answer: refused, unreachable, timed out, too large
    Malformed,     // a 2xx answer that is not a JSON object
  };
  kStatus status = kStatus::NetworkError;
  int httpStatus = 0;
  int code = 0;       // Parse's error code, when the server gave one
  std::string error;  // a line for the log
  std::string body;   // a fetched file's bytes (GetFile); a JSON answer arrives read, in `json`
  // The body read as JSON (on the network's worker, within the call's bounds), when it is JSON.
  std::shared_ptr<const nlohmann::json> json;
  std::shared_ptr<const void> digested;  // what FindOptions::digest made of it

  bool Ok() const { return status == kStatus::Ok; }
};

class ParseClient {
 public:
  using Callback = std::function<void(ParseAnswer)>;
  static constexpr int kObjectNotFound = 101;

  // What an answer may hold. Health, counts, saves and error answers are a few
  // fields; a found object is at most kObjectBytes (the backend keeps texts of at most
  // 4,000 characters, which JSON may write six bytes each) and kObjectValues values.
  // A larger answer is a network error; a deeper or fuller one is Malformed.
  static constexpr size_t kSmallAnswerBytes = 16u << 10;
  static constexpr JsonBounds kSmallAnswer = {.maxDepth = 8, .maxValues = 256};
  static constexpr size_t kObjectBytes = 32u << 10;
  static constexpr size_t kObjectValues = 64;

  struct Config {
    std::string serverUrl;  // without a trailing slash
    std::string appId;
    std::string clientKey;
    double timeoutSeconds = 10;
    std::vector<std::string> writeHeaders;  // "Name: value", sent with creates and updates only
    // When set, no request outlives it: each is cut to the time left, and one asked
    // for after it answers NetworkError unsent (an operation's overall deadline).
    std::optional<std::chrono::steady_clock::time_point> deadline;
    bool IsSet() const { return !serverUrl.empty(); }
    static Config FromSettings();
  };

  // Work on a JSON answer off the main thread (where the HTTP client has threads);
  // its result arrives in ParseAnswer::digested.
  using Digest = std::function<std::shared_ptr<const void>(const nlohmann::json& body)>;

  struct FindOptions {
    std::string order;  // "Score,-updatedAt"
    std::string keys;   // "Name,Score"; empty: every field
    int limit = 100;
    int skip = 0;
    bool count = false;  // the answer's "count" also holds how many objects match
    Digest digest;       // reads the found objects, if given
  };

  ParseClient(HttpClient& http, Config config);

  const Config& GetConfig() const { return config_; }

  // GET classes/<className>?where=...; the body's "results" holds the objects.
  void Find(std::string_view className, const nlohmann::json& where, const FindOptions& options,
            Callback done) const;
  // The number of objects matching: the body's "count".
  void Count(std::string_view className, const nlohmann::json& where, Callback done) const;
  // POST classes/<className>: the body holds "objectId" and "createdAt".
  void Create(std::string_view className, const nlohmann::json& fields, Callback done) const;
  // PUT classes/<className>/<objectId>: the body holds "updatedAt".
  void Update(std::string_view className, std::string_view objectId, const nlohmann::json& fields,
              Callback done) const;
  // GET files/<appId>/<fileName>: Ok with the file as body, whatever its format,
  // read as it is (never as JSON); a file past maxBytes is a network error.
  void GetFile(std::string_view fileName, size_t maxBytes, Callback done) const;
  // POST files/<fileName> with the bytes as they are: the body holds "url" and
  // "name". The server decides which names a client may store (docs/online.md).
  void PutFile(std::string_view fileName, std::string bytes, std::string_view contentType,
               Callback done) const;
  // GET health: Ok when the server says it is running.
  void Health(Callback done) const;

  // A date as the server writes it ("2024-05-15T00:30:12.345Z", UTC), in local time;
  // nothing when the text is not such a date.
  static std::optional<DateTime> ParseDate(std::string_view iso);
  // Letters, digits and '_', starting with a letter: what a URL path may carry.
  static bool IsSafeName(std::string_view name);
  static std::string PercentEncode(std::string_view text);

 private:
  struct Call {
    std::string method = "GET";
    std::string path = {};  // below the server's mount
    std::string body = {};
    std::string contentType = "application/json";  // of the body
    bool expectJson = true;
    bool write = false;  // carries Config::writeHeaders
    Digest digest = {};
    size_t maxBytes = kSmallAnswerBytes;
    JsonBounds bounds = kSmallAnswer;
  };
  void Send(Call call, Callback done) const;
  void Refuse(const std::string& why, Callback done,
              ParseAnswer::kStatus status = ParseAnswer::kStatus::Failed) const;

  HttpClient& http_;
  Config config_;
};

}  // namespace eng
