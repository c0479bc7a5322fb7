// The ranking client against a backend that answers to hurt: answers too deep, too
// large or too slow end each operation in its one callback with a plain code, the
// game's time-out stays sane whatever the setting holds, and the log keeps short.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "ranking/FakeParse.h"
#include "ranking/QuickRanking.h"
#include "support/TestWorld.h"

namespace {

using kError = QuickRanking::kError;
using json = nlohmann::json;

std::string Nested(size_t depth, const std::string& open, const std::string& close) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += open;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

class HostileBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Settings::SetOverride("backend_url", fake.Url());
    // Ten rows: the top of the term may then be about 3.2 MB (100 rows asked for),
    // room for answers that are deep or full rather than merely large.
    json rows = json::array();
    for (int i = 0; i < 10; ++i) rows.push_back(FakeParse::Row("一", 900 + i, "a" + std::to_string(i)));
    fake.SetRows(rows);
  }

  // Answers `reply` to the requests whose path holds `part`; the rest as the fake does.
  void On(const std::string& part, FakeParse::Reply reply) {
    fake.SetFault([part, reply](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
      const bool page = r.Path().find("Ranking_") != std::string::npos;  // the top, the own row, a page
      if (part == "page" ? page : r.target.find(part) != std::string::npos) return reply;
      return std::nullopt;
    });
  }

  template <class Op>
  kError Run(Op op) {
    int calls = 0;
    kError got = kError::None;
    op([&](kError error) {
      ++calls;
      got = error;
    });
    EXPECT_TRUE(PumpUntil([&] { return calls > 0; }, std::chrono::seconds(20)));
    EXPECT_EQ(calls, 1);
    return got;
  }
  kError Fetch() {
    return Run([&](QuickRanking::Callback done) { client.FetchRanking(done); });
  }
  kError Check() {
    return Run([&](QuickRanking::Callback done) { client.CheckSeason(done); });
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().WithLogCapture().Build();
  eng::LogCapture log;
  FakeParse fake;
  QuickRanking client{eng::HttpClient::Instance(), QuickRanking::Identity{"me", "k3y-of-me-0123456789"}};
};

TEST_F(HostileBackendTest, DeepOrFloodedAnswersFailTheirStepAndKeepTheLogShort) {
  struct Case {
    const char* what;
    const char* on;
    std::string body;
    char op;  // f fetch, c season check
    kError expected;
    const char* logged;  // why, in the log
  };
  const Case cases[] = {
      {"a ranking row nested 100,000 deep", "page", R"({"results":[)" + Nested(100000, "[", "]") + "]}", 'f',
       kError::FindError, "nested deeper than"},
      {"a row of 1,000 member names", "page",
       [] {
         json row = FakeParse::Row("二", 950, "b");
         for (int i = 0; i < 1000; ++i) row["x" + std::to_string(i)] = i;
         return json{{"results", json::array({row})}}.dump();
       }(),
       'f', kError::FindError, "more than"},
      {"a page of 100,000 empty objects where ten rows were asked", "page",
       "{\"results\":[" +
           [] {
             std::string flood;
             for (int i = 0; i < 100000; ++i) flood += i ? ",{}" : "{}";
             return flood;
           }() +
           "]}",
       'f', kError::FindError, "more than"},
      {"a page of a megabyte", "page", R"({"results":[],"pad":")" + std::string(1u << 20, 'x') + "\"}", 'f',
       kError::FindError, "larger than"},
      {"the season's results nested 1,000,000 deep", "Season",
       R"({"results":)" + Nested(1000000, "[", "]") + "}", 'c', kError::FindError, "larger than"},
      {"the season's results nested 1,000 deep", "Season", R"({"results":)" + Nested(1000, "[", "]") + "}",
       'c', kError::FindError, "nested deeper than"},
      // The count comes with the top of the term: an answer that cannot be read fails its step.
      {"a count nested deep", "count=1", R"({"count":)" + Nested(1000, "[", "]") + "}", 'f',
       kError::FindError, "nested deeper than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake.SetFault({});
    ASSERT_EQ(Fetch(), kError::None);
    On(c.on, {200, c.body});
    eng::LogCapture caseLog;
    EXPECT_EQ(c.op == 'f' ? Fetch() : Check(), c.expected);
    EXPECT_TRUE(caseLog.Contains(eng::Log::Level::Warning, c.logged));
    for (const eng::LogCapture::Line& line : caseLog.Lines())
      EXPECT_LE(line.text.size(), 1000u) << line.text.substr(0, 200);
    ASSERT_EQ(client.GetRanking().Count(), 10) << "the last good list stays";
  }
}

TEST_F(HostileBackendTest, TheReviewFileIsPlainTextOfABoundedSize) {
  eng::Settings::SetOverride("backend_app_id", "game");
  auto fetched = [&](FakeParse::Reply file) {
    On("/files/", std::move(file));
    int calls = 0;
    bool ok = false;
    client.FetchFile("forReview010.txt", [&](bool got) {
      ok = got;
      ++calls;
    });
    EXPECT_TRUE(PumpUntil([&] { return calls > 0; }, std::chrono::seconds(20)));
    return ok;
  };
  EXPECT_TRUE(fetched({200, "review build: the shop is shown"})) << "any text, JSON or not";
  EXPECT_TRUE(fetched({200, Nested(QuickRanking::kMaxFileBytes / 2, "[", "]")})) << "never read as JSON";
  EXPECT_FALSE(fetched({.status = 200, .body = "", .fill = "x", .fillBytes = 60u << 20}))
      << "sixty megabytes: past the bound, nothing more is read";
}

TEST_F(HostileBackendTest, ATimeOutSettingOutOfRangeIsTheDefault) {
  for (const char* value : {"1e308", "nan", "-1", "1e15", "inf", "0"}) {
    eng::Settings::SetOverride("backend_timeout", value);
    EXPECT_EQ(Fetch(), kError::None) << value << ": a healthy backend answers within the default";
    EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "setting backend_timeout is outside")) << value;
  }
}

// Each answer comes in well within the time-out, yet the operation as a whole ends
// at its deadline with the network's code, whichever step it was on.
TEST_F(HostileBackendTest, ASlowBackendEndsTheOperationAtItsDeadline) {
  eng::Settings::SetOverride("backend_timeout", "10");
  eng::Settings::SetOverride("backend_deadline", "0.6");  // under the fetch's two round trips
  fake.SetFault([](const FakeParse::Request&) -> std::optional<FakeParse::Reply> {
    return FakeParse::Reply{200, R"({"status":"ok","results":[],"count":5000})", 0.4};
  });
  EXPECT_EQ(Fetch(), kError::NetworkError);
}

}  // namespace
