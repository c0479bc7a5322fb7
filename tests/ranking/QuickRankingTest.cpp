// The ranking client against a stand-in backend: its rules, its requests, and every
// fault ending in exactly one callback with the right code.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "ranking/FakeParse.h"
#include "ranking/QuickRanking.h"
#include "support/TestWorld.h"

namespace {

using kError = QuickRanking::kError;
using json = nlohmann::json;
using namespace std::chrono_literals;

TEST(QuickRankingRules, TermsClassNamesAndMessages) {
  EXPECT_EQ(QuickRanking::GetTerm(10), 0);
  EXPECT_EQ(QuickRanking::GetTerm(11), 1);
  EXPECT_EQ(QuickRanking::GetTerm(20), 1);
  EXPECT_EQ(QuickRanking::GetTerm(31), 2);
  EXPECT_EQ(QuickRanking::GetRankingClassName(2019, 5, 15), "Ranking_2019_05_1_0");
  EXPECT_EQ(QuickRanking::GetRankingClassName(2019, 5, 10), "Ranking_2019_05_0_0");
  EXPECT_EQ(QuickRanking::GetRankingClassName(2019, 12, 31), "Ranking_2019_12_2_0");
  EXPECT_EQ(QuickRanking::GetRankingTermStr(2019, 5, 5), "2019年5月上旬");
  EXPECT_EQ(QuickRanking::GetRankingTermStr(2019, 5, 21), "2019年5月下旬");
  EXPECT_EQ(QuickRanking::GetErrorMsg(kError::None), "no error. (error code:0)");
  EXPECT_EQ(QuickRanking::GetErrorMsg(kError::SaveOverwriteError),
            "スコアの登録に失敗しました。 (error code:201)");
  EXPECT_EQ(QuickRanking::GetErrorMsg(kError::NetworkError),
            "インターネットに接続できません。ネットワーク設定を確認してください。 (error code:100)");
}

class QuickRankingTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Settings::SetOverride("backend_url", fake.Url()); }

  // Runs one operation to its end; fails the test unless it answers exactly once.
  template <class Op>
  kError Run(Op op) {
    int calls = 0;
    kError got = kError::None;
    op([&](kError error) {
      ++calls;
      got = error;
    });
    EXPECT_TRUE(PumpUntil([&] { return calls > 0; }));
    PumpUntil([] { return false; }, 100ms);
    EXPECT_EQ(calls, 1);
    return got;
  }
  kError Fetch() {
    return Run([&](QuickRanking::Callback done) { client.FetchRanking(done); });
  }
  kError Post(const std::string& name, int score) {
    return Run([&](QuickRanking::Callback done) { client.SaveRanking(name, score, "me", done); });
  }
  kError Check() {
    return Run([&](QuickRanking::Callback done) { client.CheckSeason(done); });
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const RankingData& row : client.GetRanking())
      names.push_back(std::to_string(row.rankNum) + ":" + row.name);
    return names;
  }
  static FakeParse::Fault On(const std::string& what, FakeParse::Reply reply) {
    return [what, reply](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
      const bool count = r.Query("count") == "1";
      const bool own = r.Query("where").find("\"UserName\":") == 1;
      const std::string path = r.Path();
      const bool matches =
          (what == "health" && path == "/parse/health") ||
          (what == "season" && path == "/parse/classes/Season") || (what == "count" && count) ||
          (what == "find" && r.method == "GET" && path.find("Ranking_") != std::string::npos && !count &&
           !own) ||
          (what == "search" && own) || (what == "save" && (r.method == "POST" || r.method == "PUT"));
      if (matches) return reply;
      return std::nullopt;
    };
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().WithLogCapture().Build();
  FakeParse fake;
  QuickRanking client{eng::HttpClient::Instance(), QuickRanking::Identity{"me", "k3y-of-me-0123456789"}};
};

TEST_F(QuickRankingTest, TheFetchListsTheRowsInOrderWithConsecutivePlaces) {
  fake.SetRows(json::array({FakeParse::Row("一", 900, "a"), FakeParse::Row("二", 950, "me"),
                            FakeParse::Row("昔", 960, "b", 1), FakeParse::Row("三", 990, "c")}));
  ASSERT_EQ(Fetch(), kError::None);
  EXPECT_EQ(Names(), (std::vector<std::string>{"1:一", "2:二", "3:三"})) << "the row of season 1 is left out";
  const RankingData& first = client.GetRanking().front();
  EXPECT_EQ(first.score, 900);
  EXPECT_EQ(first.userName, "a");
  EXPECT_EQ(first.updateDate.Ticks() % eng::DateTime::kTicksPerSecond, 345 * 10'000) << "milliseconds kept";
  EXPECT_TRUE(world.Logged("a row of season 1 is left out"));
}

TEST_F(QuickRankingTest, AnIgnoredRowOfAnotherPlayerIsLeftOutButTheOwnIsKept) {
  fake.SetRows(json::array({FakeParse::Row("隠", 800, "x", 0, true),
                            FakeParse::Row("自分", 850, "me", 0, true), FakeParse::Row("他", 870, "y")}));
  ASSERT_EQ(Fetch(), kError::None);
  EXPECT_EQ(Names(), (std::vector<std::string>{"1:自分", "2:他"}));
  const std::string where = fake.Last("GET")->Query("where");
  EXPECT_EQ(json::parse(where), json::parse(R"({"$or":[{"Ignore":{"$ne":true}},{"UserName":"me"}]})"))
      << "the server leaves out the others' ignored rows itself";
}

TEST_F(QuickRankingTest, ALargeTermIsReadInPagesAskedForAtOnce) {
  json rows = json::array();
  for (int i = 0; i < 2500; ++i)
    rows.push_back(FakeParse::Row("p" + std::to_string(i), 1000 + i, "u" + std::to_string(i)));
  fake.SetRows(rows);
  ASSERT_EQ(Fetch(), kError::None);
  ASSERT_EQ(client.GetRanking().size(), 2500u);
  EXPECT_EQ(client.GetRanking()[1999].name, "p1999");
  EXPECT_EQ(client.GetRanking()[2499].rankNum, 2500);
  std::vector<std::string> pages;
  for (const auto& r : fake.server.Requests())
    if (r.Query("count").empty() && !r.Query("limit").empty())
      pages.push_back(r.Query("skip") + "/" + r.Query("limit") + "/" + r.Query("order"));
  std::sort(pages.begin(), pages.end());
  EXPECT_EQ(pages, (std::vector<std::string>{"/1000/Score,-updatedAt,objectId",
                                             "1000/1000/Score,-updatedAt,objectId",
                                             "2000/500/Score,-updatedAt,objectId"}));
}

TEST_F(QuickRankingTest, APostCreatesTheRowWithTheGivenFieldsThenFetches) {
  fake.SetRows(json::array({FakeParse::Row("abc", 980, "me")}));
  ASSERT_EQ(Post(".abc", 980), kError::None);
  const json created = json::parse(fake.Last("POST")->body);
  EXPECT_EQ(created["Name"], "abc");
  EXPECT_EQ(created["Dummy"], true);
  EXPECT_EQ(created["Ignore"], false);
  EXPECT_EQ(created["Score"], 980);
  EXPECT_EQ(created["UserName"], "me");
  EXPECT_EQ(created["AreaCount"], -1) << "no scene controller: the placeholders";
  EXPECT_EQ(fake.Last("POST")->Path(), "/parse/classes/" + QuickRanking::GetRankingClassName());
  const std::vector<std::string> headers = fake.Last("POST")->headers;
  EXPECT_NE(std::find(headers.begin(), headers.end(), "X-Tomokaze-Owner-Key: k3y-of-me-0123456789"),
            headers.end())
      << "a write proves the row is this device's";
  for (const auto& r : fake.server.Requests()) {
    if (r.method != "GET") continue;
    for (const auto& h : r.headers) EXPECT_EQ(h.find("Owner-Key"), std::string::npos) << "reads carry no key";
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"1:abc"}));

  ASSERT_EQ(Post("", 981), kError::None);
  EXPECT_EQ(json::parse(fake.Last("POST")->body)["Name"], "???");
  EXPECT_EQ(json::parse(fake.Last("POST")->body)["Dummy"], false);
}

TEST_F(QuickRankingTest, APostOfAnExistingRowUpdatesItByItsId) {
  fake.SetFault([](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
    if (r.Query("where").find("\"UserName\":") == 1)
      return FakeParse::Reply{200, R"({"results":[{"objectId":"row7"}]})"};
    return std::nullopt;
  });
  ASSERT_EQ(Post("新米の足軽", 1200), kError::None);
  EXPECT_EQ(fake.NbAsked("POST", ""), 0);
  ASSERT_TRUE(fake.Last("PUT"));
  EXPECT_EQ(fake.Last("PUT")->Path(), "/parse/classes/" + QuickRanking::GetRankingClassName() + "/row7");
  const json updated = json::parse(fake.Last("PUT")->body);
  EXPECT_EQ(updated["Name"], "新米の足軽");
  EXPECT_FALSE(updated.contains("UserName"));
  EXPECT_FALSE(updated.contains("Ignore"));
}

TEST_F(QuickRankingTest, ScoresOfAHundredOrLessAreRefusedUnsent) {
  EXPECT_EQ(Post("a", 100), kError::SaveError);
  EXPECT_EQ(fake.server.NbRequests(), 0);
  EXPECT_EQ(Post("a", 101), kError::None);
  EXPECT_EQ(fake.NbAsked("POST", ""), 1);
}

TEST_F(QuickRankingTest, NamesThatCouldBreakAQueryAreSentAsTheyAre) {
  const std::string longName(1000, 'x');
  for (const std::string& name :
       {std::string("\"}' OR 1=1; {\"$ne\":null}"), std::string("a\nb\tc\x01"), longName}) {
    ASSERT_EQ(Post(name, 500), kError::None);
    EXPECT_EQ(json::parse(fake.Last("POST")->body)["Name"], name);
  }
}

TEST_F(QuickRankingTest, TheSeasonCheckReadsTheServiceState) {
  const struct {
    int num;
    kError expected;
  } cases[] = {{0, kError::None},
               {1, kError::SeasonMisMatch},
               {9000, kError::Maintenance},
               {9001, kError::Maintenance}};
  for (const auto& c : cases) {
    fake.SetSeasonNum(c.num);
    EXPECT_EQ(Check(), c.expected) << "num " << c.num;
  }
}

// Every fault: one callback, the right code, and the last good list kept.
TEST_F(QuickRankingTest, EveryFaultEndsInOneCallbackWithItsCode) {
  eng::Settings::SetOverride("backend_timeout", "0.3");
  const FakeParse::Reply error500{500, R"({"code":1,"error":"internal"})"};
  const FakeParse::Reply slow{200, R"({"results":[],"count":0})", 1.5};
  const FakeParse::Reply malformed{200, "{\"results\": [oops"};
  const FakeParse::Reply notFound{404, R"({"code":101,"error":"Object not found."})"};
  const std::string badRow =
      R"({"results":[{"Name":"n","Score":"abc","UserName":"u","Season":0,"updatedAt":"2024-05-15T00:30:12.345Z"}]})";
  const struct {
    const char* what;
    const char* on;
    FakeParse::Reply reply;
    char op;  // f fetch, p post, c check
    kError expected;
  } cases[] = {
      {"health 500", "health", error500, 'f', kError::NetworkError},
      {"health too slow", "health", slow, 'c', kError::NetworkError},
      {"count 500", "count", error500, 'f', kError::CountError},
      {"count too slow", "count", slow, 'f', kError::CountError},
      {"count of the wrong type", "count", {200, R"({"results":[],"count":"3"})"}, 'f', kError::CountError},
      {"find 500", "find", error500, 'f', kError::FindError},
      {"find malformed", "find", malformed, 'f', kError::FindError},
      {"find too slow", "find", slow, 'f', kError::FindError},
      {"a row of the wrong types", "find", {200, badRow}, 'f', kError::FindError},
      {"no results member", "find", {200, R"({"rows":[]})"}, 'f', kError::FindError},
      {"season 500", "season", error500, 'c', kError::FindError},
      {"season num of the wrong type",
       "season",
       {200, R"({"results":[{"num":"0"}]})"},
       'c',
       kError::FindError},
      {"no season object", "season", {200, R"({"results":[]})"}, 'c', kError::FindError},
      {"season malformed", "season", malformed, 'c', kError::FindError},
      {"search 500", "search", error500, 'p', kError::SaveOverwriteError},
      {"search malformed", "search", malformed, 'p', kError::SaveOverwriteError},
      {"search not found", "search", notFound, 'p', kError::None},
      {"save 500", "save", error500, 'p', kError::SaveError},
      {"save too slow", "save", slow, 'p', kError::SaveError},
      {"count 500 after the save", "count", error500, 'p', kError::CountError},
  };
  fake.SetRows(json::array({FakeParse::Row("前", 900, "a")}));
  for (const auto& c : cases) {
    fake.SetFault({});
    ASSERT_EQ(Fetch(), kError::None);
    fake.SetFault(On(c.on, c.reply));
    const kError got = c.op == 'f' ? Fetch() : c.op == 'p' ? Post("n", 500) : Check();
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_EQ(Names(), (std::vector<std::string>{"1:前"})) << c.what << ": the last good list stays";
  }
}

TEST_F(QuickRankingTest, WithoutABackendEveryOperationReportsTheNetworkErrorUnsent) {
  for (bool configured : {false, true}) {
    if (configured) {
      const std::string url = fake.server.Url();
      fake.server.Stop();
      eng::Settings::SetOverride("backend_url", url + "/parse");
    } else {
      eng::Settings::SetOverride("backend_url", "");
    }
    EXPECT_EQ(Fetch(), kError::NetworkError);
    EXPECT_EQ(Post("n", 500), kError::NetworkError);
    EXPECT_EQ(Check(), kError::NetworkError);
    bool fetched = true;
    int calls = 0;
    client.FetchFile("forReview010.txt", [&](bool ok) {
      fetched = ok;
      ++calls;
    });
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
    EXPECT_FALSE(fetched);
  }
  EXPECT_EQ(fake.server.NbRequests(), 0);
}

TEST_F(QuickRankingTest, TheReviewFileIsAskedForByNameFromTheFileStorage) {
  eng::Settings::SetOverride("backend_app_id", "game");
  fake.SetFault([](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
    if (r.Path() == "/parse/files/game/forReview010.txt") return FakeParse::Reply{200, "yes"};
    if (r.Path().rfind("/parse/files/", 0) == 0) return FakeParse::Reply{404, "not here"};
    return std::nullopt;
  });
  for (const auto& [file, expected] :
       {std::pair{"forReview010.txt", true}, std::pair{"forReview020.txt", false}}) {
    int calls = 0;
    bool fetched = !expected;
    client.FetchFile(file, [&](bool ok) {
      fetched = ok;
      ++calls;
    });
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
    EXPECT_EQ(fetched, expected) << file;
  }
}

}  // namespace
