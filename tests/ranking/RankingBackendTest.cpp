// The ranking client against the real backend (Parse Server on PostgreSQL), as the
// test command starts it: posts, updates, counts and fetches through QuickRanking,
// in the current term's class. Other tests and players share that class, so each
// test makes players of its own and looks only at their rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "campaign/title/TitlePanel.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Guid.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ParseClient.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"
#include "ranking/FakeParse.h"
#include "ranking/QuickRanking.h"
#include "ranking/RankingPanel.h"
#include "ranking/RankingQuery.h"
#include "ranking/RankingTenkaPanel.h"
#include "ranking/RankingTopPanel.h"
#include "support/BackendSeasonLock.h"
#include "support/TestWorld.h"

namespace {

using kError = QuickRanking::kError;
using namespace std::chrono_literals;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Scores at the top of the table, where the test's rows stay within the rows a fetch
// reads however many rows the term's class holds.
int TopScore() { return 101 + std::rand() % 40; }

class RankingBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Env("TOMOKAZE_TEST_BACKEND_URL").empty())
      GTEST_SKIP() << "TOMOKAZE_TEST_BACKEND_URL is not set: no backend to test against (backend/run start "
                      "prints the settings; the test command starts one)";
    eng::Settings::SetOverride("backend_url", Env("TOMOKAZE_TEST_BACKEND_URL"));
    eng::Settings::SetOverride("backend_app_id", Env("TOMOKAZE_TEST_APP_ID"));
    eng::Settings::SetOverride("backend_client_key", Env("TOMOKAZE_TEST_CLIENT_KEY"));
  }

  // A player of this test: a fresh user name and owner key.
  static QuickRanking::Identity NewPlayer() {
    return {"it-" + eng::Guid::NewSecretHex(8), eng::Guid::NewSecretHex(32)};
  }

  template <class Op>
  static kError Run(Op op) {
    int calls = 0;
    kError got = kError::None;
    op([&](kError error) {
      ++calls;
      got = error;
    });
    EXPECT_TRUE(PumpUntil([&] { return calls > 0; }, 20s));
    PumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(calls, 1);
    return got;
  }
  static kError Post(QuickRanking& client, const QuickRanking::Identity& who, const std::string& name,
                     int score) {
    return Run([&](QuickRanking::Callback done) { client.SaveRanking(name, score, who.userName, done); });
  }
  static kError Fetch(QuickRanking& client) {
    return Run([&](QuickRanking::Callback done) { client.FetchRanking(done); });
  }
  static kError Check(QuickRanking& client) {
    return Run([&](QuickRanking::Callback done) { client.CheckSeason(done); });
  }
  // The rows of these players in the client's list, in its order.
  static std::vector<const RankingData*> RowsOf(const QuickRanking& client,
                                                const std::vector<QuickRanking::Identity>& players) {
    std::vector<const RankingData*> rows;
    for (const auto& [place, row] : client.GetRanking().ReadRows())
      for (const auto& player : players)
        if (row.userName == player.userName) rows.push_back(&row);
    return rows;
  }
  // The top of the term is read whole: places 1, 2, ... without a gap.
  static bool TopPlacesAreConsecutive(const QuickRanking& client) {
    const RankingList& list = client.GetRanking();
    for (int place = 1; place <= std::min(list.Count(), QuickRanking::kPageSize); ++place)
      if (!list.At(place) || list.At(place)->rankNum != place) return false;
    return true;
  }
  // The operator's command (backend/admin), with arguments this test made.
  static int Admin(const std::string& arguments) {
    const std::string admin = Env("TOMOKAZE_TEST_BACKEND_ADMIN");
    if (admin.empty()) return -1;
    return std::system((admin + " " + arguments + " >/dev/null").c_str());
  }

  TestWorld world = TestWorld::Builder().Build();  // the real clock: the backend takes only the current term
  eng::HttpClient& http = eng::HttpClient::Instance();
};

TEST_F(RankingBackendTest, APostCreatesOneRowPerTermThatLaterPostsOverwrite) {
  BackendSeasonLock sharing(false);  // posts in the current season
  const auto a = NewPlayer(), b = NewPlayer();
  QuickRanking asA(http, a), asB(http, b);
  const int score = TopScore();
  ASSERT_EQ(Post(asA, a, "足軽", score + 1), kError::None);
  ASSERT_EQ(Post(asB, b, "武士", score), kError::None);
  auto rows = RowsOf(asB, {a, b});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->userName, b.userName) << "fewer days first";
  EXPECT_LT(rows[0]->rankNum, rows[1]->rankNum);

  ASSERT_EQ(Post(asA, a, "浪人", score + 2), kError::None) << "a worse score overwrites too";
  rows = RowsOf(asA, {a});
  ASSERT_EQ(rows.size(), 1u) << "still one row";
  EXPECT_EQ(rows[0]->score, score + 2);
  EXPECT_EQ(rows[0]->name, "浪人");
  EXPECT_FALSE(rows[0]->isDummy);
  EXPECT_EQ(rows[0]->season, 0);
  EXPECT_TRUE(TopPlacesAreConsecutive(asA));
}

TEST_F(RankingBackendTest, EqualScoresListTheLaterUpdateFirst) {
  BackendSeasonLock sharing(false);  // posts in the current season
  const auto a = NewPlayer(), b = NewPlayer();
  QuickRanking asA(http, a), asB(http, b);
  const int score = TopScore();
  ASSERT_EQ(Post(asA, a, "先", score), kError::None);
  ASSERT_EQ(Post(asB, b, "後", score), kError::None);
  auto rows = RowsOf(asB, {a, b});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->userName, b.userName);
  ASSERT_EQ(Post(asA, a, "先", score), kError::None);
  rows = RowsOf(asA, {a, b});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->userName, a.userName) << "updated last, listed first";
}

// SQL straight to the test backend's database, for what no client can make happen
// (rows updated in the same millisecond); false without the backend's folder. The
// statement goes in on psql's standard input, so no shell reads it.
bool Sql(const std::string& statement) {
  const std::string dir = Env("TOMOKAZE_BACKEND_DIR");
  if (dir.empty()) return false;
  std::string password, port;
  std::ifstream(dir + "/pg.password") >> password;
  std::ifstream(dir + "/run/pg.port") >> port;
  if (password.empty() || port.empty()) return false;
  const std::string command = "psql -qtA -v ON_ERROR_STOP=1 postgres://tomokaze:" + password +
                              "@127.0.0.1:" + port + "/tomokaze >/dev/null";
  FILE* psql = popen(command.c_str(), "w");
  if (!psql) return false;
  std::fputs((statement + ";\n").c_str(), psql);
  return pclose(psql) == 0;
}

// The rows a query finds (their objectIds, in the order asked) and its count.
struct Found {
  std::vector<std::string> ids;
  int count = -1;
  bool operator==(const Found&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Found& found) {
  out << found.count << " rows:";
  for (const std::string& id : found.ids) out << ' ' << id;
  return out;
}

// Parse adds updatedAt to every row it answers, so a row reads "objectId@updatedAt".
Found FindRows(const nlohmann::json& where, const char* order, int limit) {
  eng::ParseClient backend(eng::HttpClient::Instance(), eng::ParseClient::Config::FromSettings());
  eng::ParseClient::FindOptions options{
      .order = order, .keys = "objectId", .limit = limit, .skip = 0, .count = true, .digest = {}};
  std::optional<eng::ParseAnswer> answer;
  backend.Find(QuickRanking::GetRankingClassName(), where, options,
               [&](eng::ParseAnswer got) { answer = std::move(got); });
  EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }, 20s));
  Found found;
  if (!answer || !answer->Ok() || !answer->json) return found;
  for (const auto& row : (*answer->json)["results"]) {
    found.ids.push_back(row.value("objectId", "") + "@" + row.value("updatedAt", ""));
  }
  found.count = answer->json->value("count", -1);
  return found;
}

// The bound on Score beside the neighbours' $or is there for PostgreSQL's plan: the
// backend must find the very same rows, in the same order, with the same count, as
// without it, whichever row of a tie the player holds.
TEST_F(RankingBackendTest, TheNeighboursOfATieAreTheSameRowsWithTheScoreBoundAsWithout) {
  BackendSeasonLock sharing(false);  // posts in the current season
  // Six players tied on one score, with a row a day ahead and one a day behind them
  // (a bound on the wrong side would drop those). They share a name no other test
  // uses, which every query below adds: rows other tests post meanwhile stay out.
  const std::string name = "同点" + eng::Guid::NewSecretHex(4);
  const int score = TopScore() + 1;
  std::vector<QuickRanking::Identity> tied;
  for (int days : {score - 1, score, score, score, score, score, score, score + 1}) {
    const QuickRanking::Identity player = NewPlayer();
    QuickRanking client(http, player);
    ASSERT_EQ(Post(client, player, name, days), kError::None);
    if (days == score) tied.push_back(player);
  }
  // Four of the six updated in the same millisecond: only the objectId tells them apart.
  const std::string table = "\"" + QuickRanking::GetRankingClassName() + "\"";
  std::string same;
  for (size_t i = 2; i < tied.size(); ++i) same += (same.empty() ? "'" : ",'") + tied[i].userName + "'";
  ASSERT_TRUE(Sql("UPDATE " + table + " SET \"updatedAt\" = (SELECT \"updatedAt\" FROM " + table +
                  " WHERE \"UserName\" = '" + tied[1].userName + "') WHERE \"UserName\" IN (" + same + ")"))
      << "needs TOMOKAZE_BACKEND_DIR and psql";

  // Each row of the tie is a place to stand.
  const Found tie = FindRows({{"Score", score}, {"Name", name}}, RankingQuery::kOrder, 100);
  ASSERT_EQ(tie.ids.size(), tied.size());
  for (const std::string& row : tie.ids) {
    const size_t at = row.find('@');
    const RankingQuery::OwnRow own{score, row.substr(at + 1), row.substr(0, at)};
    SCOPED_TRACE(row);
    nlohmann::json ahead = RankingQuery::RowsAhead(own), from = RankingQuery::RowsFrom(own);
    ASSERT_TRUE(ahead.contains("Score") && from.contains("Score"));
    ahead["Name"] = from["Name"] = name;
    const Found aheadBounded = FindRows(ahead, RankingQuery::kReverseOrder, 10);
    const Found fromBounded = FindRows(from, RankingQuery::kOrder, 11);
    ahead.erase("Score");
    from.erase("Score");
    EXPECT_EQ(aheadBounded, FindRows(ahead, RankingQuery::kReverseOrder, 10));
    EXPECT_EQ(fromBounded, FindRows(from, RankingQuery::kOrder, 11));
    EXPECT_EQ(aheadBounded.count + fromBounded.count, 8) << "every row of the eight once";
    ASSERT_FALSE(fromBounded.ids.empty());
    EXPECT_EQ(fromBounded.ids.front(), row) << "the player's row comes first";
  }
}

TEST_F(RankingBackendTest, ADotMakesADummyRowAndHardNamesComeBackAsTheyWere) {
  BackendSeasonLock sharing(false);  // posts in the current season
  const auto a = NewPlayer(), b = NewPlayer();
  QuickRanking asA(http, a), asB(http, b);
  ASSERT_EQ(Post(asA, a, ".abc", TopScore()), kError::None);
  auto rows = RowsOf(asA, {a});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0]->isDummy);
  EXPECT_EQ(rows[0]->name, "abc");

  for (const std::string& name :
       {std::string("\"}{'$where': 1}\\"), std::string("tab\tline\nbell\x07"), std::string(1000, 'n')}) {
    ASSERT_EQ(Post(asB, b, name, TopScore()), kError::None);
    rows = RowsOf(asB, {b});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->name, name);
  }
}

TEST_F(RankingBackendTest, AnIgnoredRowIsSeenOnlyByItsOwnerAndThePlacesCloseUp) {
  // Alone: the top and the counts are asked at once, so another test's post landing
  // between them would shift the places this test reads.
  BackendSeasonLock alone(true);
  if (Env("TOMOKAZE_TEST_BACKEND_ADMIN").empty()) GTEST_SKIP() << "TOMOKAZE_TEST_BACKEND_ADMIN is not set";
  const auto hidden = NewPlayer(), other = NewPlayer();
  QuickRanking asHidden(http, hidden), asOther(http, other);
  const int score = TopScore();
  ASSERT_EQ(Post(asHidden, hidden, "隠", score), kError::None);
  ASSERT_EQ(Post(asOther, other, "見", score + 1), kError::None);
  ASSERT_EQ(Admin("ignore " + hidden.userName + " --class " + QuickRanking::GetRankingClassName()), 0);

  ASSERT_EQ(Fetch(asOther), kError::None);
  EXPECT_EQ(RowsOf(asOther, {hidden}).size(), 0u);
  EXPECT_EQ(RowsOf(asOther, {other}).size(), 1u);
  EXPECT_TRUE(TopPlacesAreConsecutive(asOther));
  ASSERT_EQ(Fetch(asHidden), kError::None);
  const auto own = RowsOf(asHidden, {hidden, other});
  ASSERT_EQ(own.size(), 2u) << "the owner still sees it at its place";
  EXPECT_EQ(own[0]->userName, hidden.userName);
  EXPECT_LT(own[0]->rankNum, own[1]->rankNum);
  EXPECT_TRUE(TopPlacesAreConsecutive(asHidden));
}

TEST_F(RankingBackendTest, AnotherDevicesKeyCannotChangeAPlayersRow) {
  BackendSeasonLock sharing(false);  // posts in the current season
  const auto a = NewPlayer();
  QuickRanking asA(http, a);
  const int score = TopScore();
  ASSERT_EQ(Post(asA, a, "本物", score), kError::None);
  QuickRanking impostor(http, QuickRanking::Identity{a.userName, eng::Guid::NewSecretHex(32)});
  EXPECT_EQ(Post(impostor, a, "偽物", 101), kError::SaveError);
  ASSERT_EQ(Fetch(asA), kError::None);
  const auto rows = RowsOf(asA, {a});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->name, "本物");
  EXPECT_EQ(rows[0]->score, score);
}

TEST_F(RankingBackendTest, TheSeasonCheckFollowsTheOperator) {
  if (Env("TOMOKAZE_TEST_BACKEND_ADMIN").empty()) GTEST_SKIP() << "TOMOKAZE_TEST_BACKEND_ADMIN is not set";
  BackendSeasonLock alone(true);
  QuickRanking client(http, NewPlayer());
  EXPECT_EQ(Check(client), kError::None);
  ASSERT_EQ(Admin("season 1"), 0);
  EXPECT_EQ(Check(client), kError::SeasonMisMatch);
  ASSERT_EQ(Admin("maintenance on"), 0);
  EXPECT_EQ(Check(client), kError::Maintenance) << "maintenance wins over a season mismatch";
  ASSERT_EQ(Admin("maintenance off"), 0);
  ASSERT_EQ(Admin("season 0"), 0);
  EXPECT_EQ(Check(client), kError::None);
}

TEST_F(RankingBackendTest, TheReviewFileOfThisVersionShowsOnceUploaded) {
  if (Env("TOMOKAZE_TEST_BACKEND_ADMIN").empty()) GTEST_SKIP() << "TOMOKAZE_TEST_BACKEND_ADMIN is not set";
  QuickRanking client(http, NewPlayer());
  const std::string version(eng::AppInfo::Version());
  const std::string file = TitlePanel::ReviewFileName(version);
  auto fetched = [&] {
    int calls = 0;
    bool ok = false;
    client.FetchFile(file, [&](bool got) {
      ok = got;
      ++calls;
    });
    EXPECT_TRUE(PumpUntil([&] { return calls > 0; }, 20s));
    return ok;
  };
  ASSERT_EQ(Admin("review-file " + version), 0);
  EXPECT_TRUE(fetched());
  ASSERT_EQ(Admin("review-file " + version + " --remove"), 0);
  EXPECT_FALSE(fetched());
}

TEST(RankingBackendStartInfo, TheStartingRecordIsStored) {
  if (Env("TOMOKAZE_TEST_BACKEND_URL").empty()) GTEST_SKIP() << "TOMOKAZE_TEST_BACKEND_URL is not set";
  BackendSeasonLock sharing(false);  // posts in the current season
  TestWorld world = TestWorld::Builder()
                        .WithSetting("backend_url", Env("TOMOKAZE_TEST_BACKEND_URL"))
                        .WithSetting("backend_app_id", Env("TOMOKAZE_TEST_APP_ID"))
                        .WithSetting("backend_client_key", Env("TOMOKAZE_TEST_CLIENT_KEY"))
                        .WithLogCapture()
                        .Build();
  QuickRanking client(eng::HttpClient::Instance(),
                      QuickRanking::Identity{"it-start", eng::Guid::NewSecretHex(32)});
  client.SaveStartInfo(GameScene::GetStartInfoClassName(), 401, "稲葉山城");
  ASSERT_TRUE(PumpUntil([&] { return world.Logged("the starting record"); }, 20s));
  EXPECT_TRUE(world.Logged("the starting record went to StartInfo_")) << "stored, not refused";
}

// The whole national chain from the overview's button against the real backend,
// photographed: the pictures in docs/screens come from here.
TEST(RankingBackendScreens, TheOverviewPostsAndTheNationalRankingShowsTheRealRows) {
  if (Env("TOMOKAZE_TEST_BACKEND_URL").empty()) GTEST_SKIP() << "TOMOKAZE_TEST_BACKEND_URL is not set";
  TestWorld world = TestWorld::Builder()
                        .WithSetting("backend_url", Env("TOMOKAZE_TEST_BACKEND_URL"))
                        .WithSetting("backend_app_id", Env("TOMOKAZE_TEST_APP_ID"))
                        .WithSetting("backend_client_key", Env("TOMOKAZE_TEST_CLIENT_KEY"))
                        .WithCanvases({"GameCanvas"})
                        .Build();
  const char* records[] = {"101,伊達家,米沢城,2026/12/01 10:00",    "118,北条家,小田原城,2026/12/02 10:00",
                           "96,上杉家,春日山城,2026/12/03 10:00",   "98,織田家,清洲城,2026/12/04 10:00",
                           "142,三好家,芥川山城,2026/12/05 10:00",  "84,毛利家,吉田郡山城,2026/12/06 10:00",
                           "77,長宗我部家,岡豊城,2026/12/07 10:00", "126,島津家,内城,2026/12/08 10:00"};
  for (int area = 1; area <= 8; ++area) world.Scene().AddElapsedDaysRankingAndSave(area, records[area - 1]);
  world.Scene().AddElapsedDaysRankingAndSave(4, "131,織田家,那古野城,2026/11/20 21:00");
  world.Scene().Record().SetSengokuName("新米の足軽");
  world.PaintBackground();
  BackendSeasonLock sharing(false);  // the chain checks the season
  RankingTopPanel::Open(world.Canvas());
  world.Run(4);
  EXPECT_EQ(world.Text("GameCanvas/RankingTopPanel/**/totalElapsedDaysText"), "かかった日数 : 842日");
  world.Screenshot("RankingTopPanel");

  ASSERT_TRUE(world.Driver().Tap("GameCanvas/RankingTopPanel/**/worldRankingButton").ok);
  const auto until = std::chrono::steady_clock::now() + 30s;
  while (!RankingTenkaPanel::Instance && !NoticePanel::Instance && std::chrono::steady_clock::now() < until) {
    world.Frames(1);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_NE(RankingTenkaPanel::Instance, nullptr) << world.Text("GameCanvas/NoticePanel/**/bodyText");
  world.Run(1.5);
  EXPECT_TRUE(world.IsVisible("GameCanvas/RankingTenkaPanel/**/myRankText"));
  world.Screenshot("RankingTenkaPanel-top");
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/RankingTenkaPanel/**/jumpToMyRankButton").ok);
  world.Run(1);
  world.Screenshot("RankingTenkaPanel");
  world.TapBackdrop();
  world.Run(1.5);

  RankingPanel::Open(4, 0);
  world.Run(1.5);
  world.Screenshot("RankingPanel");
}

}  // namespace
