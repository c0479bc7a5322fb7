// The REST client's own rules: what may reach a URL, and the server's dates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/net/CurlHttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/net/ParseClient.h"
#include "support/StandInServer.h"

namespace {

using eng::ParseClient;

// Runs the tests in Japan's zone (a POSIX rule, no zone files needed).
class InJapan : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "JST-9", 1);
    tzset();
  }
  void TearDown() override {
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
  EXPECT_EQ(withMillis->Ticks() % eng::DateTime::kTicksPerSecond, 345 * 10'000);
  const auto whole = ParseClient::ParseDate("2024-02-29T00:00:00Z");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Format("yyyy/MM/dd HH:mm:ss"), "2024/02/29 09:00:00");
  for (const char* bad : {"", "2024-05-15", "2024-05-15T00:30:12.345", "2024-13-15T00:30:12.345Z",
                          "2023-02-29T00:00:00Z", "2024-05-15T24:00:00Z", "2024-05-15T00:30:1x.345Z",
                          "2024/05/15T00:30:12.345Z", "2024-05-15T00:30:12.3456Z"})
    EXPECT_FALSE(ParseClient::ParseDate(bad)) << bad;
}

TEST(ParseClient, OnlyPlainNamesReachAPath) {
  EXPECT_TRUE(ParseClient::IsSafeName("Ranking_2024_05_1_0"));
  for (const char* bad : {"", "_User", "1abc", "a/b", "a?b", "a b", "a%2Fb", "Ranking_2024_05_1_0/../x"})
    EXPECT_FALSE(ParseClient::IsSafeName(bad)) << bad;
  EXPECT_EQ(ParseClient::PercentEncode("{\"a\":\"b c&d\"}"), "%7B%22a%22%3A%22b%20c%26d%22%7D");
}

TEST(ParseClient, AnUnsafeNameIsRefusedWithoutARequest) {
  StandInServer server([](const StandInServer::Request&) { return StandInServer::Reply{}; });
  eng::CurlHttpClient http;
  ParseClient client(http, {server.Url() + "/parse", "app", "", 5, {}});
  int calls = 0;
  eng::ParseAnswer got;
  auto record = [&](eng::ParseAnswer answer) {
    got = answer;
    ++calls;
  };
  client.Update("Ranking_2024_05_1_0", "../../schemas", nlohmann::json::object(), record);
  client.Find("_User", nlohmann::json::object(), {}, record);
  for (int i = 0; i < 100 && calls < 2; ++i) eng::MainThreadQueue::Instance().RunPosted();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(got.status, eng::ParseAnswer::kStatus::Failed);
  EXPECT_EQ(server.NbRequests(), 0);
}

}  // namespace
