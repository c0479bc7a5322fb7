/*
 * Turns calls on a Parse Server into HTTP requests and the answers into ParseAnswer values. The
 * public methods check their names, describe the request as a Call and pass it to Send, which adds
 * the headers, the time-out and the size limit. Send also gives the request a digest that parses
 * the body before the answer reaches the main loop, packed as a Read. There Interpret unpacks the
 * Read and settles the status just before the callback runs. A call that cannot go out takes
 * Refuse instead, which reaches its callback through the same main-thread queue.
 */
#include "engine/net/ParseClient.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"

namespace eng {
namespace {

// What the HTTP client's digest hands over: the body as JSON and the caller's reading
// of it, or why the body is not JSON within the call's bounds.
struct Read {
  // Either json is set or unreadable says why not; digested can be set only beside json.
  std::shared_ptr<const nlohmann::json> json;
  std::shared_ptr<const void> digested;
  std::string unreadable;
};

// The tests run from the outside in: no answer, then an error status, then a body of the wrong
// shape. A 404 with {"code":101} ends as NotFound, while a 502 with an HTML page has no JSON to
// read and ends as Failed with "HTTP 502".
ParseAnswer Interpret(const HttpResponse& response, bool expectJson) {
  ParseAnswer answer;
  answer.httpStatus = response.status;
  if (!response.Answered()) {
    answer.status = ParseAnswer::kStatus::NetworkError;
    answer.error = response.error;
    return answer;
  }
  answer.body = response.body;
  std::string unreadable;
  // The void pointer carries no type, so this cast holds only while the digest installed by Send
  // returns a Read or null. It is null when no answer came and for a file fetched with a 2xx
  // status.
  if (auto read = std::static_pointer_cast<const Read>(response.digested)) {
    answer.json = read->json;
    answer.digested = read->digested;
    unreadable = read->unreadable;
  }
  // A null JSON value stands in when nothing was parsed, so the checks below need no separate
  // pointer test.
  static const nlohmann::json kNothing;
  const nlohmann::json& json = answer.json ? *answer.json : kNothing;
  const bool isObject = json.is_object();
  if (!response.Ok()) {
    answer.status = ParseAnswer::kStatus::Failed;
    // The key is looked for first because operator[] on a const object must not be given a missing
    // key, and the type is tested because get would throw on another one.
    if (isObject && json.contains("code") && json["code"].is_number_integer())
      answer.code = json["code"].get<int>();
    if (isObject && json.contains("error") && json["error"].is_string())
      answer.error =
          Excerpt(json["error"].get_ref<const std::string&>());  // the server's words: for a log line
    if (answer.code == ParseClient::kObjectNotFound) answer.status = ParseAnswer::kStatus::NotFound;
    if (answer.error.empty()) answer.error = "HTTP " + std::to_string(response.status);
    return answer;
  }
  // Valid JSON is not enough: an array such as [1] is Malformed too, since callers look for named
  // fields.
  if (expectJson && !isObject) {
    answer.status = ParseAnswer::kStatus::Malformed;
    answer.error = "the answer is not a JSON object" + (unreadable.empty() ? "" : " (" + unreadable + ")");
    return answer;
  }
  answer.status = ParseAnswer::kStatus::Ok;
  return answer;
}

std::string Trimmed(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

ParseClient::Config ParseClient::Config::FromSettings() {
  Config config;
  config.serverUrl = Trimmed(Settings::Get("backend_url"));
  config.appId = Settings::Get("backend_app_id");
  config.clientKey = Settings::Get("backend_client_key");
  config.timeoutSeconds = Settings::GetDoubleInRange("backend_timeout", 10, 0.1, 120);
  return config;
}

ParseClient::ParseClient(HttpClient& http, Config config) : http_(http), config_(std::move(config)) {
  // Trimmed here as well, because a Config may be filled in by hand rather than by FromSettings.
  config_.serverUrl = Trimmed(config_.serverUrl);
}

bool ParseClient::IsSafeName(std::string_view name) {
  // The cast matters: the character tests of cctype are undefined for a negative char, which a
  // byte of UTF-8 text can be.
  if (name.empty() || name.size() > 128 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

namespace {

// The digits of text[at, at + n) as a number; -1 if one is not a digit.
int Digits(std::string_view text, size_t at, size_t n) {
  int value = 0;
  // The caller makes sure that text reaches at + n; ParseDate checks the length before it calls
  // this.
  for (size_t i = at; i < at + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Local time minus UTC at `utcSeconds`, in seconds. The zone's rules are asked once
// per hour of time (a ranking holds thousands of rows from a few days).
long LocalOffsetAt(std::time_t utcSeconds) {
  // One cached hour per thread, so callers on different threads need no lock.
  thread_local std::time_t cachedHour = -1;
  thread_local long cachedOffset = 0;
  const std::time_t hour = utcSeconds / 3600;
  if (hour != cachedHour) {
    std::tm local{};
    std::time_t at = hour * 3600;
    cachedOffset = localtime_r(&at, &local) ? local.tm_gmtoff : 0;
    cachedHour = hour;
  }
  return cachedOffset;
}

}  // namespace

std::optional<DateTime> ParseClient::ParseDate(std::string_view iso) {
  // yyyy-MM-ddTHH:mm:ssZ or yyyy-MM-ddTHH:mm:ss.fffZ
  const bool withMillis = iso.size() == 24 && iso[19] == '.';
  // The length is tested first: it keeps back() and the fixed positions inside the text, and
  // refuses an empty one.
  if ((iso.size() != 20 && !withMillis) || iso.back() != 'Z' || iso[4] != '-' || iso[7] != '-' ||
      iso[10] != 'T' || iso[13] != ':' || iso[16] != ':')
    return std::nullopt;
  const int year = Digits(iso, 0, 4), month = Digits(iso, 5, 2), day = Digits(iso, 8, 2);
  const int hour = Digits(iso, 11, 2), minute = Digits(iso, 14, 2), second = Digits(iso, 17, 2);
  const int millis = withMillis ? Digits(iso, 20, 3) : 0;
  // Digits answers -1 for a non-digit, which the lower bounds catch. The milliseconds need no
  // upper bound, as three digits end at 999; a leap second written as 60 is refused.
  if (!DateTime::IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || millis < 0)
    return std::nullopt;
  const DateTime utc = DateTime::FromParts(year, month, day, hour, minute, second);
  const int64_t unixSeconds =
      (utc.Ticks() - DateTime::FromParts(1970, 1, 1).Ticks()) / DateTime::kTicksPerSecond;
  // The offset is taken at the date's own moment, not at the present one, so daylight saving
  // follows the date. With an offset of 7200, 00:30:12.345 UTC becomes 02:30:12.345.
  const long offset = LocalOffsetAt(static_cast<std::time_t>(unixSeconds));
  return utc.AddTicks(offset * DateTime::kTicksPerSecond +
                      static_cast<int64_t>(millis) * (DateTime::kTicksPerSecond / 1000));
}

std::string ParseClient::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Works on bytes, unsigned so that the shift below yields an index from 0 to 15. The text
  // {"a":1} becomes %7B%22a%22%3A1%7D, and a '/' becomes %2F.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void ParseClient::Find(std::string_view className, const nlohmann::json& where, const FindOptions& options,
                       Callback done) const {
  if (!IsSafeName(className)) return Refuse("bad class name", std::move(done));
  // A negative limit would turn into a huge size_t below and lift the bounds on the answer.
  const int limit = std::max(options.limit, 0);
  std::string query = "where=" + PercentEncode(where.dump()) + "&limit=" + std::to_string(limit);
  if (options.skip > 0) query += "&skip=" + std::to_string(options.skip);
  if (options.count) query += "&count=1";
  if (!options.order.empty()) query += "&order=" + PercentEncode(options.order);
  if (!options.keys.empty()) query += "&keys=" + PercentEncode(options.keys);
  const auto objects = static_cast<size_t>(limit);
  // The bounds grow with the number of objects asked for: a limit of 100 allows 16 KiB + 100 * 32
  // KiB = 3,293,184 bytes and 256 + 100 * 64 = 6,656 values.
  Send({.method = "GET",
        .path = "classes/" + std::string(className) + "?" + query,
        .digest = options.digest,
        .maxBytes = kSmallAnswerBytes + objects * kObjectBytes,
        .bounds = {.maxDepth = kSmallAnswer.maxDepth,
                   .maxValues = kSmallAnswer.maxValues + objects * kObjectValues}},
       std::move(done));
}

void ParseClient::Count(std::string_view className, const nlohmann::json& where, Callback done) const {
  if (!IsSafeName(className)) return Refuse("bad class name", std::move(done));
  // With limit=0 the server sends the count without objects, so the small default bounds are
  // enough.
  const std::string query = "where=" + PercentEncode(where.dump()) + "&count=1&limit=0";
  Send({.method = "GET", .path = "classes/" + std::string(className) + "?" + query}, std::move(done));
}

void ParseClient::Create(std::string_view className, const nlohmann::json& fields, Callback done) const {
  if (!IsSafeName(className)) return Refuse("bad class name", std::move(done));
  Send({.method = "POST", .path = "classes/" + std::string(className), .body = fields.dump(), .write = true},
       std::move(done));
}

void ParseClient::Update(std::string_view className, std::string_view objectId, const nlohmann::json& fields,
                         Callback done) const {
  // An object id may begin with a digit, which IsSafeName refuses in first place, so it is tested
  // behind a letter: "7aB" is checked as "o7aB".
  if (!IsSafeName(className) || !IsSafeName("o" + std::string(objectId)))
    return Refuse("bad class name or object id", std::move(done));
  Send({.method = "PUT",
        .path = "classes/" + std::string(className) + "/" + std::string(objectId),
        .body = fields.dump(),
        .write = true},
       std::move(done));
}

void ParseClient::GetFile(std::string_view fileName, size_t maxBytes, Callback done) const {
  if (fileName.empty()) return Refuse("no file name", std::move(done));
  // With expectJson off, a 2xx body keeps its bytes, but an error answer is still parsed for its
  // code and message.
  Send({.method = "GET",
        .path = "files/" + PercentEncode(config_.appId) + "/" + PercentEncode(fileName),
        .expectJson = false,
        .maxBytes = std::max(maxBytes, kSmallAnswerBytes)},  // room for an error answer
       std::move(done));
}

void ParseClient::PutFile(std::string_view fileName, std::string bytes, std::string_view contentType,
                          Callback done) const {
  if (fileName.empty()) return Refuse("no file name", std::move(done));
  Send({.method = "POST",
        .path = "files/" + PercentEncode(fileName),
        .body = std::move(bytes),
        .contentType = std::string(contentType)},
       std::move(done));
}

void ParseClient::Health(Callback done) const { Send({.method = "GET", .path = "health"}, std::move(done)); }

// Posts the answer instead of calling done directly, so a caller never sees its callback run
// inside the call that was refused. httpStatus stays 0, which tells a refusal from an error status
// of the server.
void ParseClient::Refuse(const std::string& why, Callback done, ParseAnswer::kStatus status) const {
  ParseAnswer answer;
  answer.status = status;
  answer.error = why;
  auto shared = std::make_shared<Callback>(std::move(done));
  MainThreadQueue::Instance().Post([shared, answer] { (*shared)(answer); });
}

namespace {
// A setting with a line break would add headers of its own.
std::string HeaderValue(std::string_view value) {
  std::string out;
  // Drops control characters, so "key\r\nX: 1" becomes "keyX: 1". Without the unsigned cast, bytes
  // of UTF-8 text could compare as negative and be dropped too.
  for (char c : value)
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  return out;
}
}  // namespace

// Neither closure below captures this, so the ParseClient may be gone when the answer arrives. The
// HttpClient is held by reference and must outlive the ParseClient.
void ParseClient::Send(Call call, Callback done) const {
  double timeoutSeconds = config_.timeoutSeconds;
  if (config_.deadline) {
    const std::chrono::duration<double> left = *config_.deadline - std::chrono::steady_clock::now();
    if (left.count() <= 0)
      return Refuse("the operation ran out of time", std::move(done), ParseAnswer::kStatus::NetworkError);
    // With 10 seconds configured and 2.5 left before the deadline, the request gets 2.5.
    timeoutSeconds = std::min(timeoutSeconds, left.count());
  }
  HttpRequest request;
  request.method = std::move(call.method);
  request.url = config_.serverUrl + "/" + call.path;
  request.headers.push_back("X-Parse-Application-Id: " + HeaderValue(config_.appId));
  if (!config_.clientKey.empty())
    request.headers.push_back("X-Parse-Client-Key: " + HeaderValue(config_.clientKey));
  if (call.write)
    for (const std::string& header : config_.writeHeaders) request.headers.push_back(HeaderValue(header));
  if (!call.body.empty()) request.headers.push_back("Content-Type: " + HeaderValue(call.contentType));
  request.body = std::move(call.body);
  request.timeoutSeconds = timeoutSeconds;
  request.maxBodyBytes = call.maxBytes;
  // A JSON body is read once, off the main thread, within the call's bounds, and
  // handed on with what the caller's digest made of it; its text goes then. A file
  // is handed on as it came.
  request.digest = [digest = std::move(call.digest), bounds = call.bounds,
                    expectJson = call.expectJson](HttpResponse& response) -> std::shared_ptr<const void> {
    // Null leaves the body untouched, which is how a fetched file reaches ParseAnswer::body.
    if (!response.Answered() || (!expectJson && response.Ok())) return nullptr;
    auto read = std::make_shared<Read>();
    std::string why;
    std::optional<nlohmann::json> json = ParseBoundedJson(response.body, bounds, &why);
    if (!json) {
      read->unreadable = why + ": " + Excerpt(response.body);
    } else {
      read->json = std::make_shared<const nlohmann::json>(std::move(*json));
      // The caller's digest sees only the object of a 2xx answer, so it need not handle error
      // bodies or arrays.
      if (digest && response.Ok() && read->json->is_object()) read->digested = digest(*read->json);
    }
    // Swapping with an empty string gives the memory back, which clear() need not do. The excerpt
    // above has to be taken before this.
    std::string().swap(response.body);
    return read;
  };
  // Why an answer could not be used is logged here, once for every caller; the
  // query stays out of the line (it may carry a user name).
  std::string what = request.method + " " + call.path.substr(0, call.path.find('?'));
  http_.Send(std::move(request), [expectJson = call.expectJson, what = std::move(what),
                                  done = std::move(done)](HttpResponse response) {
    ParseAnswer answer = Interpret(response, expectJson);
    // Failed and NotFound are not logged here: the server did answer, and the caller can judge
    // what that means.
    if (answer.status == ParseAnswer::kStatus::NetworkError ||
        answer.status == ParseAnswer::kStatus::Malformed)
      Log::Warning("network: " + what + ": " + answer.error);
    done(std::move(answer));
  });
}

}  // namespace eng
