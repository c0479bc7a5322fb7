#include "engine/net/ParseClient.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"

namespace eng {
namespace {

ParseAnswer Interpret(const HttpResponse& response, bool expectJson) {
  ParseAnswer answer;
  answer.httpStatus = response.status;
  if (!response.Answered()) {
    answer.status = ParseAnswer::kStatus::NetworkError;
    answer.error = response.error;
    return answer;
  }
  answer.body = response.body;
  const auto json = nlohmann::json::parse(response.body, nullptr, false);
  const bool isObject = !json.is_discarded() && json.is_object();
  if (!response.Ok()) {
    answer.status = ParseAnswer::kStatus::Failed;
    if (isObject && json.contains("code") && json["code"].is_number_integer())
      answer.code = json["code"].get<int>();
    if (isObject && json.contains("error") && json["error"].is_string())
      answer.error = json["error"].get<std::string>();
    if (answer.code == ParseClient::kObjectNotFound) answer.status = ParseAnswer::kStatus::NotFound;
    if (answer.error.empty()) answer.error = "HTTP " + std::to_string(response.status);
    return answer;
  }
  if (expectJson && !isObject) {
    answer.status = ParseAnswer::kStatus::Malformed;
    answer.error = "the answer is not a JSON object";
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
  config.timeoutSeconds = Settings::GetDouble("backend_timeout", 10);
  return config;
}

ParseClient::ParseClient(HttpClient& http, Config config) : http_(http), config_(std::move(config)) {
  config_.serverUrl = Trimmed(config_.serverUrl);
}

bool ParseClient::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 128 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::optional<DateTime> ParseClient::ParseDate(std::string_view iso) {
  // yyyy-MM-ddTHH:mm:ss[.fff]Z
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
  char tail[8] = {};
  const std::string text(iso);
  const int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%7s", &year, &month, &day, &hour,
                               &minute, &second, &millis, tail);
  const bool withMillis = read == 8 && std::string_view(tail) == "Z";
  const bool withoutMillis = read == 6 && !text.empty() && text.back() == 'Z' && text.size() == 20;
  if ((!withMillis && !withoutMillis) || !DateTime::IsValidDate(year, month, day) || hour > 23 ||
      minute > 59 || second > 59)
    return std::nullopt;
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  const std::time_t seconds = timegm(&utc);
  std::tm local{};
  if (seconds == -1 || !localtime_r(&seconds, &local)) return std::nullopt;
  const DateTime whole = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                             local.tm_hour, local.tm_min, local.tm_sec);
  return whole.AddTicks(static_cast<int64_t>(withMillis ? millis : 0) * (DateTime::kTicksPerSecond / 1000));
}

std::string ParseClient::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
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
  std::string query = "where=" + PercentEncode(where.dump()) + "&limit=" + std::to_string(options.limit);
  if (options.skip > 0) query += "&skip=" + std::to_string(options.skip);
  if (!options.order.empty()) query += "&order=" + PercentEncode(options.order);
  if (!options.keys.empty()) query += "&keys=" + PercentEncode(options.keys);
  Send("GET", "classes/" + std::string(className) + "?" + query, {}, true, std::move(done));
}

void ParseClient::Count(std::string_view className, const nlohmann::json& where, Callback done) const {
  if (!IsSafeName(className)) return Refuse("bad class name", std::move(done));
  const std::string query = "where=" + PercentEncode(where.dump()) + "&count=1&limit=0";
  Send("GET", "classes/" + std::string(className) + "?" + query, {}, true, std::move(done));
}

void ParseClient::Create(std::string_view className, const nlohmann::json& fields, Callback done) const {
  if (!IsSafeName(className)) return Refuse("bad class name", std::move(done));
  Send("POST", "classes/" + std::string(className), fields.dump(), true, std::move(done));
}

void ParseClient::Update(std::string_view className, std::string_view objectId, const nlohmann::json& fields,
                         Callback done) const {
  if (!IsSafeName(className) || !IsSafeName("o" + std::string(objectId)))
    return Refuse("bad class name or object id", std::move(done));
  Send("PUT", "classes/" + std::string(className) + "/" + std::string(objectId), fields.dump(), true,
       std::move(done));
}

void ParseClient::GetFile(std::string_view fileName, Callback done) const {
  if (fileName.empty()) return Refuse("no file name", std::move(done));
  Send("GET", "files/" + PercentEncode(config_.appId) + "/" + PercentEncode(fileName), {}, false,
       std::move(done));
}

void ParseClient::Health(Callback done) const { Send("GET", "health", {}, true, std::move(done)); }

void ParseClient::Refuse(const std::string& why, Callback done) const {
  ParseAnswer answer;
  answer.status = ParseAnswer::kStatus::Failed;
  answer.error = why;
  auto shared = std::make_shared<Callback>(std::move(done));
  MainThreadQueue::Instance().Post([shared, answer] { (*shared)(answer); });
}

namespace {
// A setting with a line break would add headers of its own.
std::string HeaderValue(std::string_view value) {
  std::string out;
  for (char c : value)
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  return out;
}
}  // namespace

void ParseClient::Send(std::string method, std::string path, std::string body, bool expectJson,
                       Callback done) const {
  HttpRequest request;
  request.method = std::move(method);
  request.url = config_.serverUrl + "/" + path;
  request.headers.push_back("X-Parse-Application-Id: " + HeaderValue(config_.appId));
  if (!config_.clientKey.empty())
    request.headers.push_back("X-Parse-Client-Key: " + HeaderValue(config_.clientKey));
  if (!body.empty()) request.headers.push_back("Content-Type: application/json");
  request.body = std::move(body);
  request.timeoutSeconds = config_.timeoutSeconds;
  http_.Send(std::move(request), [expectJson, done = std::move(done)](HttpResponse response) {
    done(Interpret(response, expectJson));
  });
}

}  // namespace eng
