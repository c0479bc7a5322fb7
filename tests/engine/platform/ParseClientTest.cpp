// The REST client's own rules: what may reach a URL, and the server's dates.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/CurlHttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/net/ParseClient.h"
#include "support/StandInServer.h"

namespace {

using eng::ParseClient;

// Runs the tests in Japan's zone (a POSIX rule, no zone files needed).
class InJapan : public ::testing::Test {
 protected:
  // In a POSIX rule the sign is the offset to add to local time to get UTC, so JST-9 is nine hours
  // ahead of UTC. The old value is copied before setenv can invalidate it, and tzset makes the C
  // library take up the new zone.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "JST-9", 1);
    tzset();
  }
  void TearDown() override {
    // A variable that was not set is removed again, since an empty TZ is not the same as none.
    if (saved)
      setenv("TZ", saved->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> saved;
};

TEST_F(InJapan, ServerDatesAreReadAsLocalTime) {
  const auto withMillis = ParseClient::ParseDate("2024-05-15T23:30:12.345Z");
  ASSERT_TRUE(withMillis);
  EXPECT_EQ(withMillis->Format("yyyy/MM/dd HH:mm:ss"), "2024/05/16 08:30:12") << "UTC+9, over midnight";
  // A millisecond is 10,000 ticks, so .345 leaves 3,450,000 ticks past the whole second.
  EXPECT_EQ(withMillis->Ticks() % eng::DateTime::kTicksPerSecond, 345 * 10'000);
  const auto whole = ParseClient::ParseDate("2024-02-29T00:00:00Z");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Format("yyyy/MM/dd HH:mm:ss"), "2024/02/29 09:00:00");
  // The day is checked against its own year: 29 February is read for 2024 above and refused here
  // for 2023. The fraction may be absent or three digits long, but four are refused, and so is a
  // time without its closing Z.
  for (const char* bad : {"", "2024-05-15", "2024-05-15T00:30:12.345", "2024-13-15T00:30:12.345Z",
                          "2023-02-29T00:00:00Z", "2024-05-15T24:00:00Z", "2024-05-15T00:30:1x.345Z",
                          "2024/05/15T00:30:12.345Z", "2024-05-15T00:30:12.3456Z"})
    EXPECT_FALSE(ParseClient::ParseDate(bad)) << bad;
}

TEST(ParseClient, OnlyPlainNamesReachAPath) {
  EXPECT_TRUE(ParseClient::IsSafeName("Ranking_2024_05_1_0"));
  // A leading underscore or digit is refused as well as separators, and so is a slash that is
  // already percent-encoded.
  for (const char* bad : {"", "_User", "1abc", "a/b", "a?b", "a b", "a%2Fb", "Ranking_2024_05_1_0/../x"})
    EXPECT_FALSE(ParseClient::IsSafeName(bad)) << bad;
  // A space becomes %20, not a plus sign.
  EXPECT_EQ(ParseClient::PercentEncode("{\"a\":\"b c&d\"}"), "%7B%22a%22%3A%22b%20c%26d%22%7D");
}

TEST(ParseClient, AnUnsafeNameIsRefusedWithoutARequest) {
  StandInServer server([](const StandInServer::Request&) { return StandInServer::Reply{}; });
  eng::CurlHttpClient http;
  ParseClient client(http, {server.Url() + "/parse", "app", "", 5, {}, {}});
  int calls = 0;
  eng::ParseAnswer got;
  auto record = [&](eng::ParseAnswer answer) {
    got = answer;
    ++calls;
  };
  // Here the first name is fine and the second is refused; in the Find below it is the class name
  // itself.
  client.Update("Ranking_2024_05_1_0", "../../schemas", nlohmann::json::object(), record);
  client.Find("_User", nlohmann::json::object(), {}, record);
  // No network answer is awaited, so the loop needs no sleep between its rounds.
  for (int i = 0; i < 100 && calls < 2; ++i) eng::MainThreadQueue::Instance().RunPosted();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(got.status, eng::ParseAnswer::kStatus::Failed);
  EXPECT_EQ(server.NbRequests(), 0);
}

// A hostile server's answers: each costs no more than the answer asked for could,
// and each ends in its one callback with a plain status.
struct Hostile {
  const char* what;
  std::string body;
  int status;
  eng::ParseAnswer::kStatus expected;
};

// With no closer given, only the repeated opener remains: two times "{}," gives {},{}, with its
// last comma, so the caller must add a final element.
std::string Repeated(const std::string& open, size_t times, const std::string& close = "") {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += open;
  for (size_t i = 0; i < times; ++i) text += close;
  return text;
}

// Turns a call with a callback into one that waits. The callback writes to a local variable, so it
// must not run after this returns; the 20 seconds outlast the 10 given to the clients used with
// it, whose own timeout therefore answers first. With no answer at all the test fails and a
// default answer is returned.
eng::ParseAnswer Answer(const std::function<void(ParseClient::Callback)>& call) {
  std::optional<eng::ParseAnswer> got;
  call([&](eng::ParseAnswer answer) { got = std::move(answer); });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!got && std::chrono::steady_clock::now() < until) {
    eng::MainThreadQueue::Instance().RunPosted();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(got);
  return got.value_or(eng::ParseAnswer{});
}

TEST(ParseClient, AHostileFindAnswerIsRefusedWithinItsBounds) {
  using kStatus = eng::ParseAnswer::kStatus;
  // 100,001 empty rows in about 300 kB.
  const std::string flood = "{\"results\":[" + Repeated("{},", 100000) + "{}]}";
  // Size is judged before structure. The malformed bodies are 200 to 300 kB and get as far as
  // being read, while those of 1 MiB and more are dropped as network errors. For status 400 the
  // status decides, and the unreadable body does not change the outcome.
  const Hostile cases[] = {
      {"a row nested 100,000 deep", "{\"results\":[" + Repeated("[", 100000, "]") + "]}", 200,
       kStatus::Malformed},
      {"results nested 50,000 deep", "{\"results\":" + Repeated("{\"a\":", 50000, "}") + "}", 200,
       kStatus::Malformed},
      {"results nested 1,000,000 deep: past the size first",
       "{\"results\":" + Repeated("{\"a\":", 1000000, "}") + "}", 200, kStatus::NetworkError},
      {"100,000 values where 10 rows were asked", flood, 200, kStatus::Malformed},
      {"a body past what 10 rows can need", "{\"results\":[],\"pad\":\"" + std::string(1u << 20, 'x') + "\"}",
       200, kStatus::NetworkError},
      {"an error answer nested deep", Repeated("[", 100000, "]"), 400, kStatus::Failed},
      {"a row that fits", R"({"results":[{"Name":"a","Score":1}]})", 200, kStatus::Ok},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    StandInServer server([&c](const StandInServer::Request&) {
      return StandInServer::Reply{c.status, c.body};
    });
    eng::CurlHttpClient http;
    ParseClient client(http, {server.Url() + "/parse", "app", "", 10, {}, {}});
    ParseClient::FindOptions tenRows;
    tenRows.limit = 10;
    const eng::ParseAnswer answer = Answer([&](ParseClient::Callback done) {
      client.Find("Ranking_2024_05_1_0", nlohmann::json::object(), tenRows, done);
    });
    EXPECT_EQ(answer.status, c.expected) << answer.error;
    // Bodies here reach 6 MB, and the error must not repeat them.
    EXPECT_LE(answer.error.size(), 600u);
  }
}

TEST(ParseClient, AFileIsReadAsTextWithinItsSize) {
  std::string file = "plain text, not JSON: {[";
  // The file is captured by reference, so a new value assigned between two requests is what the
  // next one receives.
  StandInServer server([&file](const StandInServer::Request&) { return StandInServer::Reply{200, file}; });
  eng::CurlHttpClient http;
  ParseClient client(http, {server.Url() + "/parse", "app", "", 10, {}, {}});
  auto get = [&](size_t maxBytes) {
    return Answer([&](ParseClient::Callback done) { client.GetFile("forReview010.txt", maxBytes, done); });
  };
  const eng::ParseAnswer small = get(64u << 10);
  EXPECT_EQ(small.status, eng::ParseAnswer::kStatus::Ok);
  EXPECT_EQ(small.body, file);
  // The status is Ok although the text is not JSON: the body is handed over as it came and no
  // value is parsed from it.
  EXPECT_FALSE(small.json);
  file = std::string(2u << 20, '[');  // two megabytes that would nest as deep as they are long
  // The same 2 MiB file is refused at 64 KiB and comes in whole at 4 MiB, so the limit that counts
  // is the one passed with the call.
  EXPECT_EQ(get(64u << 10).status, eng::ParseAnswer::kStatus::NetworkError);
  EXPECT_EQ(get(4u << 20).body.size(), file.size());
}

}  // namespace
