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

// A month has three terms numbered from 0, and the last one takes the odd day: 21 to 31. Counting
// in plain tens would give day 31 a term of its own, so that edge is pinned here.
TEST(QuickRankingRules, TermsClassNamesAndMessages) {
  EXPECT_EQ(QuickRanking::GetTerm(10), 0);
  EXPECT_EQ(QuickRanking::GetTerm(11), 1);
  EXPECT_EQ(QuickRanking::GetTerm(20), 1);
  EXPECT_EQ(QuickRanking::GetTerm(31), 2);
  // The class name decides which table a row is stored in, so its form must not drift: year, month
  // padded to two digits, term, then a fixed 0. Day 15 of May 2019 is in term 1 and gives
  // Ranking_2019_05_1_0, while day 10 still belongs to term 0.
  EXPECT_EQ(QuickRanking::GetRankingClassName(2019, 5, 15), "Ranking_2019_05_1_0");
  EXPECT_EQ(QuickRanking::GetRankingClassName(2019, 5, 10), "Ranking_2019_05_0_0");
  EXPECT_EQ(QuickRanking::GetRankingClassName(2019, 12, 31), "Ranking_2019_12_2_0");
  EXPECT_EQ(QuickRanking::GetRankingTermStr(2019, 5, 5), "2019年5月上旬");
  EXPECT_EQ(QuickRanking::GetRankingTermStr(2019, 5, 21), "2019年5月下旬");
  // The number in brackets is part of the text a player sees, so renumbering the error codes
  // changes these messages and fails here.
  EXPECT_EQ(QuickRanking::GetErrorMsg(kError::None), "no error. (error code:0)");
  EXPECT_EQ(QuickRanking::GetErrorMsg(kError::SaveOverwriteError),
            "スコアの登録に失敗しました。 (error code:201)");
  EXPECT_EQ(QuickRanking::GetErrorMsg(kError::NetworkError),
            "インターネットに接続できません。ネットワーク設定を確認してください。 (error code:100)");
}

// Gives each test its own backend and client. Members are built in the order they are declared and
// destroyed in reverse, so the client goes before the fake it talks to, and the test world goes
// last. The client exists before SetUp points the setting at the fake, so these tests rely on the
// address being looked up when an operation runs, not when the client is built.
class QuickRankingTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Settings::SetOverride("backend_url", fake.Url()); }

  // Runs one operation to its end; fails the test unless it answers exactly once.
  template <class Op>
  kError Run(Op op) {
    // The callback writes to these locals by reference, so Run has to stay on the stack until the
    // operation has answered.
    int calls = 0;
    kError got = kError::None;
    op([&](kError error) {
      ++calls;
      got = error;
    });
    // Answers are delivered through the main thread's queue, so nothing arrives unless the test
    // pumps it. This wait ends at the first callback, or after PumpUntil's default five seconds.
    EXPECT_TRUE(PumpUntil([&] { return calls > 0; }));
    // A predicate that never holds keeps the queue running for the full 100 ms. A second callback
    // that trails the first is then counted and fails the check below; without this pause it would
    // go unnoticed.
    PumpUntil([] { return false; }, 100ms);
    EXPECT_EQ(calls, 1);
    return got;
  }
  kError Fetch() {
    return Run([&](QuickRanking::Callback done) { client.FetchRanking(done); });
  }
  kError Post(const std::string& name, int score) {
    // The user posted as is the same "me" as in the client's identity, so the row saved here is
    // the one a later fetch finds as the player's own.
    return Run([&](QuickRanking::Callback done) { client.SaveRanking(name, score, "me", done); });
  }
  kError Check() {
    return Run([&](QuickRanking::Callback done) { client.CheckSeason(done); });
  }
  // "place:name" of every row read, in place order.
  std::vector<std::string> Names() const {
    // Places come from the list itself and not from a counter, so a gap shows up: with row 3 left
    // out the result reads 1:p1, 2:p2, 4:p4.
    std::vector<std::string> names;
    for (const auto& [place, row] : client.GetRanking().ReadRows())
      names.push_back(std::to_string(place) + ":" + row.name);
    return names;
  }
  // Returns what the callback reported: true when a page was fetched, false when the place needed
  // no request or lies past the end. Unlike Run it does not look for a second callback.
  bool ReadPage(int place) {
    int calls = 0;
    bool read = false;
    client.FetchPage(place, [&](bool got) {
      ++calls;
      read = got;
    });
    EXPECT_TRUE(PumpUntil([&] { return calls > 0; }));
    return read;
  }
  // `n` rows of scores 1000, 1001, ... with the player's row at `myPlace` (0: none).
  static json Term(int n, int myPlace = 0) {
    json rows = json::array();
    for (int place = 1; place <= n; ++place) {
      const std::string user = place == myPlace ? "me" : "u" + std::to_string(place);
      // The score is 1000 plus the place, so place 200 has 1200 and the order by score equals the
      // order by place. The rows share one update time, which leaves ties to be made on purpose by
      // a test.
      rows.push_back(FakeParse::Row("p" + std::to_string(place), 1000 + place, user));
    }
    return rows;
  }
  // Builds a fault that answers one kind of request with a fixed reply and leaves the rest to the
  // fake. The arguments are captured by value because the fake keeps the fault after this call has
  // returned.
  static FakeParse::Fault On(const std::string& what, FakeParse::Reply reply) {
    return [what, reply](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
      const bool count = r.Query("count") == "1";
      // Position 1 is right behind the opening brace, so this holds just where the user name is
      // the condition's first key. A condition that opens with "$or" or "Season" and names the
      // user later is not taken for the search.
      const bool own = r.Query("where").find("\"UserName\":") == 1;
      const std::string path = r.Path();
      // The kinds are kept apart so that a case hits one step: "find" leaves out requests that ask
      // for a count and those that open with the user name, which "count" and "search" cover.
      // "save" takes both the creating POST and the updating PUT.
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

// Follows one large term from the first fetch to scrolling. The player stands at place 3000, far
// from the top hundred, so the two stretches read cannot overlap and the unread gap between them
// can be checked.
TEST_F(QuickRankingTest, AFetchReadsTheTopTheOwnRowAtItsPlaceAndItsNeighbours) {
  fake.SetRows(Term(5000, 3000));
  ASSERT_EQ(Fetch(), kError::None);
  const RankingList& list = client.GetRanking();
  EXPECT_EQ(list.Count(), 5000);
  EXPECT_EQ(list.MyRank(), 3000);
  ASSERT_NE(list.At(3000), nullptr);
  EXPECT_EQ(list.At(3000)->userName, "me");
  EXPECT_EQ(list.At(3000)->score, 4000);
  // A tick is 100 nanoseconds, so a millisecond is 10,000 ticks. The fake's rows end in .345
  // seconds, which must leave 3,450,000 ticks beyond the whole second.
  EXPECT_EQ(list.At(3000)->updateDate.Ticks() % eng::DateTime::kTicksPerSecond, 345 * 10'000)
      << "milliseconds kept";
  // These are the edges of what was read: 1 and 100 for the top, 2990 to 3010 around the player.
  // The places just outside, 101, 2989 and 3011, must still be null.
  for (int place : {1, 100, 2990, 2999, 3001, 3010}) {
    ASSERT_NE(list.At(place), nullptr) << place;
    EXPECT_EQ(list.At(place)->name, "p" + std::to_string(place));
    EXPECT_EQ(list.At(place)->rankNum, place);
  }
  for (int place : {101, 2989, 3011, 5000}) EXPECT_EQ(list.At(place), nullptr) << place << " is not read yet";
  EXPECT_EQ(list.ReadRows().size(), 121u) << "the top 100, the own row and ten on each side";

  // Scrolling reads the page that holds a place, once.
  EXPECT_TRUE(ReadPage(4999));
  EXPECT_EQ(list.At(4901)->name, "p4901");
  EXPECT_EQ(list.At(5000)->name, "p5000");
  // Place 4999 brought in the page from 4901 to 5000. Place 4950 lies in that page and 5001 is
  // past the count of 5000, so both calls below must answer false with the number of requests
  // unchanged.
  const int asked = fake.server.NbRequests();
  EXPECT_FALSE(ReadPage(4950)) << "a page read is not asked again";
  EXPECT_FALSE(ReadPage(5001)) << "past the end";
  EXPECT_EQ(fake.server.NbRequests(), asked);
}

// A fetch without a post: the top and the player's row, then the rows beside it,
// asked by where it stands in the ranking's order.
TEST_F(QuickRankingTest, TheFetchAsksForPlacesNotForTheWholeTerm) {
  fake.SetRows(Term(300, 200));
  ASSERT_EQ(Fetch(), kError::None);
  // Requests sent together may arrive in either order, so they are collected as JSON values and
  // both lists are sorted before comparing. The health request is skipped because it carries no
  // query.
  std::vector<json> asked;
  for (const auto& r : fake.server.Requests()) {
    if (r.Path() == "/parse/health") continue;
    asked.push_back({{"where", json::parse(r.Query("where"))},
                     {"order", r.Query("order")},
                     {"limit", r.Query("limit")},
                     {"count", r.Query("count")}});
    EXPECT_EQ(r.Query("keys"), "Name,Score,UserName,Season,Dummy,Ignore");
    // No skip is sent, as the neighbours are found by conditions relative to the player's row. A
    // skip would need the player's place beforehand.
    EXPECT_EQ(r.Query("skip"), "");
  }
  const json date{{"__type", "Date"}, {"iso", "2024-05-15T00:30:12.345Z"}};
  const json visible{{"$ne", true}};
  // Matches the rows that rank before the player's: a lower score, or the same score with a later
  // update, or both equal with a smaller objectId. With the player at 1200 that is 199 rows, one
  // fewer than the expected rank of 200. The reversed order with a limit of 10 returns the nearest
  // ones, places 199 back to 190.
  const json ahead{{"Season", 0},
                   {"Ignore", visible},
                   {"Score", {{"$lte", 1200}}},
                   {"$or",
                    {{{"Score", {{"$lt", 1200}}}},
                     {{"Score", 1200}, {"updatedAt", {{"$gt", date}}}},
                     {{"Score", 1200}, {"updatedAt", date}, {"objectId", {{"$lt", "idme"}}}}}}};
  // The mirror of the condition above, with the player's own row included by its id. Ignored rows
  // are filtered in each branch except that one, so the player stays listed even when ignored. The
  // limit of 11 is the own row plus ten, places 200 to 210.
  const json fromOwn{
      {"Season", 0},
      {"Score", {{"$gte", 1200}}},
      {"$or",
       {{{"objectId", "idme"}},
        {{"Score", {{"$gt", 1200}}}, {"Ignore", visible}},
        {{"Score", 1200}, {"updatedAt", {{"$lt", date}}}, {"Ignore", visible}},
        {{"Score", 1200}, {"updatedAt", date}, {"objectId", {{"$gt", "idme"}}}, {"Ignore", visible}}}}};
  const json all{{"Season", 0}, {"$or", {{{"Ignore", visible}}, {{"UserName", "me"}}}}};
  std::vector<json> expected = {
      {{"where", all}, {"order", "Score,-updatedAt,objectId"}, {"limit", "100"}, {"count", "1"}},
      {{"where", {{"UserName", "me"}, {"Season", 0}}},
       {"order", "Score,-updatedAt,objectId"},
       {"limit", "1"},
       {"count", ""}},
      {{"where", ahead}, {"order", "-Score,updatedAt,-objectId"}, {"limit", "10"}, {"count", "1"}},
      {{"where", fromOwn}, {"order", "Score,-updatedAt,objectId"}, {"limit", "11"}, {"count", "1"}},
  };
  std::sort(asked.begin(), asked.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(asked, expected);
  EXPECT_EQ(client.GetRanking().MyRank(), 200);
  EXPECT_EQ(client.GetRanking().At(190)->name, "p190");
  EXPECT_EQ(client.GetRanking().At(210)->name, "p210");
}

// Rows the game cannot read are left out one by one, each with one short log line,
// and never fail the list; a page keeps at most the rows asked for.
TEST_F(QuickRankingTest, UnreadableRowsAreLeftOutAndTheRestIsListed) {
  const struct {
    const char* what;
    std::function<void(json&)> spoil;
  } cases[] = {
      {"a score as text", [](json& r) { r["Score"] = "abc"; }},
      {"a score past 32 bits", [](json& r) { r["Score"] = 2147483648LL; }},
      {"a score below 32 bits", [](json& r) { r["Score"] = -2147483649LL; }},
      {"a score of 2^64 - 1", [](json& r) { r["Score"] = 18446744073709551615ULL; }},
      {"no name", [](json& r) { r.erase("Name"); }},
      {"a null score", [](json& r) { r["Score"] = nullptr; }},
      {"no objectId", [](json& r) { r.erase("objectId"); }},
      {"a season past 32 bits", [](json& r) { r["Season"] = 4294967296LL; }},
      {"a name of nested objects", [](json& r) { r["Name"] = json::parse(R"({"a":{"b":[1,2,3]}})"); }},
      {"not an object",
       [](json& r) {
         r = json::array({1, 2});
       }},
  };
  // The top of the term as a server sends it that does not check what it stores.
  json top;
  fake.SetFault([&top](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
    if (r.Query("count") == "1" && r.Query("order") == "Score,-updatedAt,objectId")
      return FakeParse::Reply{200, json{{"results", top}, {"count", top.size()}}.dump()};
    return std::nullopt;
  });
  for (const auto& c : cases) {
    // The log builds up over the whole test, so each case compares with the count before it and
    // expects exactly one more line.
    const size_t before = world.LoggedLines("cannot read").size();
    top = Term(5);
    // Index 2 is place 3. Dropping it must not move the rest up: p4 keeps place 4, because places
    // follow the position in the answer.
    c.spoil(top[2]);
    ASSERT_EQ(Fetch(), kError::None) << c.what;
    EXPECT_EQ(Names(), (std::vector<std::string>{"1:p1", "2:p2", "4:p4", "5:p5"})) << c.what;
    const std::vector<std::string> lines = world.LoggedLines("cannot read");
    ASSERT_EQ(lines.size(), before + 1) << c.what;
    EXPECT_LT(lines.back().size(), 400u) << c.what << ": an excerpt, not the row";
  }

  // Another player's ignored row, a row of another season, one row twice and more
  // rows than were asked for, all from a server that should not send them.
  top = Term(150);
  // Indexes are one below the places: these lines spoil places 2 and 3 and put p4 at place 5 a
  // second time.
  top[1]["Ignore"] = true;
  top[2]["Season"] = 1;
  top[4] = top[3];
  ASSERT_EQ(Fetch(), kError::None);
  const RankingList& list = client.GetRanking();
  EXPECT_EQ(list.At(2), nullptr) << "ignored";
  EXPECT_EQ(list.At(3), nullptr) << "another season";
  EXPECT_EQ(list.At(4)->name, "p4");
  EXPECT_EQ(list.At(5), nullptr) << "p4 again";
  EXPECT_EQ(list.At(100)->name, "p100");
  EXPECT_EQ(list.At(101), nullptr) << "only the 100 rows asked for are kept";
  // The size of the term is the count the server reported, not the number of rows kept, so it
  // stays 150 although fewer can be read.
  EXPECT_EQ(list.Count(), 150);
}

// A server that answers every page with the top of the term: the players already
// listed are not listed again at other places.
TEST_F(QuickRankingTest, TheSameRowsOnEveryPageAreListedOnce) {
  fake.SetRows(Term(1000));
  ASSERT_EQ(Fetch(), kError::None);
  // Scrolling requests carry a skip and a fetch does not, so the fault hits the pages alone.
  fake.SetFault([](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
    if (!r.Query("skip").empty()) return FakeParse::Reply{200, json{{"results", Term(100)}}.dump()};
    return std::nullopt;
  });
  // The page for place 150 starts at 101, where p1 turns up again. Each read still reports true,
  // since an answer came, even though its rows add nothing.
  for (int place : {150, 250, 950}) EXPECT_TRUE(ReadPage(place));
  const RankingList& list = client.GetRanking();
  EXPECT_EQ(list.ReadRows().size(), 100u) << "the first hundred, once";
  EXPECT_EQ(list.At(150), nullptr);
  EXPECT_EQ(list.At(1)->name, "p1");
  EXPECT_TRUE(world.Logged("came again at place 101"));
}

// The hidden row has the best score, 800, and would take place 1 if it counted. The player's row
// is flagged as well but stays, so it moves to place 1 and the term counts two rows.
TEST_F(QuickRankingTest, AnIgnoredRowOfAnotherPlayerIsLeftOutButTheOwnIsKept) {
  fake.SetRows(json::array({FakeParse::Row("隠", 800, "x", 0, true),
                            FakeParse::Row("自分", 850, "me", 0, true), FakeParse::Row("他", 870, "y")}));
  ASSERT_EQ(Fetch(), kError::None);
  EXPECT_EQ(Names(), (std::vector<std::string>{"1:自分", "2:他"}));
  EXPECT_EQ(client.GetRanking().MyRank(), 1);
  EXPECT_EQ(client.GetRanking().Count(), 2);
}

TEST_F(QuickRankingTest, APostCreatesTheRowWithTheGivenFieldsThenFetches) {
  // A leading dot marks the row as a dummy: it is cut from the stored name and shows up as Dummy
  // being true.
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
  EXPECT_EQ(client.GetRanking().MyRank(), 1);

  // With the earlier row still there, the next post would update it by PUT, and Last("POST") would
  // return the first post's body.
  fake.SetRows(json::array());
  ASSERT_EQ(Post("", 981), kError::None);
  EXPECT_EQ(json::parse(fake.Last("POST")->body)["Name"], "???");
  EXPECT_EQ(json::parse(fake.Last("POST")->body)["Dummy"], false);
}

// The search is answered with a bare objectId, which is enough to turn the save into a PUT on that
// id. Parse leaves fields alone that an update does not name, so omitting Ignore means a new score
// cannot lift a flag set on the server.
TEST_F(QuickRankingTest, APostOfAnExistingRowUpdatesItByItsId) {
  fake.SetFault([](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
    if (r.Query("where").find("\"UserName\":") == 1)
      return FakeParse::Reply{200, R"({"results":[{"objectId":"row7"}]})"};
    return std::nullopt;
  });
  ASSERT_EQ(Post("新米の足軽", 1200), kError::None);
  // The empty suffix matches any path, so this counts the POST requests to the whole backend.
  EXPECT_EQ(fake.NbAsked("POST", ""), 0);
  ASSERT_TRUE(fake.Last("PUT"));
  EXPECT_EQ(fake.Last("PUT")->Path(), "/parse/classes/" + QuickRanking::GetRankingClassName() + "/row7");
  const json updated = json::parse(fake.Last("PUT")->body);
  EXPECT_EQ(updated["Name"], "新米の足軽");
  EXPECT_FALSE(updated.contains("UserName"));
  EXPECT_FALSE(updated.contains("Ignore"));
}

// Passes requests on and groups them in round trips: the requests sent before any
// answer of the round came back.
class RoundCounter : public eng::HttpClient {
 public:
  void Send(eng::HttpRequest request, eng::HttpCallback done) override {
    // The first request after an answer opens a new round; requests sent before one share the
    // current round.
    if (rounds.empty() || answered_) rounds.emplace_back();
    answered_ = false;
    // The label is the method and up to 24 characters of what follows "/parse/", whose length is
    // the 7 added here. That is enough to tell the routes apart without the query.
    rounds.back().push_back(request.method + " " + request.url.substr(request.url.find("/parse/") + 7, 24));
    eng::HttpClient::Instance().Send(std::move(request), [this, done = std::move(done)](eng::HttpResponse r) {
      // Must be set before done runs, because done may send the next step's requests at once. Set
      // afterwards, they would be counted in the round that has just ended.
      answered_ = true;
      done(std::move(r));
    });
  }
  std::vector<std::vector<std::string>> rounds;

 private:
  bool answered_ = false;
};

// The national ranking button's chain: the backend reached once, the season and the
// player's row read together, the post, then the whole view of the ranking at once.
TEST_F(QuickRankingTest, TheNationalChainIsFourRoundTripsWhateverTheTermHolds) {
  fake.SetRows(Term(1000));
  // Declared before the client that holds it, so it outlives that client.
  RoundCounter counter;
  QuickRanking viaCounter(counter, QuickRanking::Identity{"me", "k3y-of-me-0123456789"});
  ASSERT_EQ(Run([&](QuickRanking::Callback done) {
              viaCounter.CheckSeasonAndSaveRanking("新米", 1500, "me", done);
            }),
            kError::None);
  ASSERT_EQ(counter.rounds.size(), 4u);
  EXPECT_EQ(counter.rounds[0], (std::vector<std::string>{"GET health"}));
  EXPECT_EQ(counter.rounds[1].size(), 2u) << "the season and the search";
  ASSERT_EQ(counter.rounds[2].size(), 1u);
  EXPECT_EQ(counter.rounds[2][0].rfind("POST classes/Ranking_", 0), 0u) << "the post";
  EXPECT_EQ(counter.rounds[3].size(), 3u) << "the top, the rows ahead, the own row and the rows after";

  const RankingList& list = viaCounter.GetRanking();
  // The score 1500 ties with p500. The fake stamps saves later than the given rows, and the later
  // update ranks first, so the new row takes place 500, p500 moves to 501 and p509 to 510.
  EXPECT_EQ(list.Count(), 1001);
  EXPECT_EQ(list.MyRank(), 500) << "as many days as p500 and updated later: ahead of it";
  EXPECT_EQ(list.At(500)->name, "新米");
  EXPECT_EQ(list.At(499)->name, "p499");
  EXPECT_EQ(list.At(501)->name, "p500");
  EXPECT_EQ(list.At(510)->name, "p509");
  EXPECT_EQ(list.At(100)->name, "p100");

  fake.SetSeasonNum(1);
  // Writes are counted before the second run. The search goes out alongside the season request,
  // but the save has to wait for the season's answer, so a mismatch must leave this sum unchanged.
  const int asked = fake.NbAsked("POST", "") + fake.NbAsked("PUT", "");
  EXPECT_EQ(Run([&](QuickRanking::Callback done) {
              viaCounter.CheckSeasonAndSaveRanking("新米", 1400, "me", done);
            }),
            kError::SeasonMisMatch);
  EXPECT_EQ(fake.NbAsked("POST", "") + fake.NbAsked("PUT", ""), asked) << "nothing written in another season";
  EXPECT_EQ(list.MyRank(), 500) << "the list stays";
}

// The limit lies between 100 and 101. A refused score does not even cause a health request.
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
    // Emptied for each name so that the post creates a row. Otherwise the second name would go out
    // as a PUT and the body checked below would be the previous one.
    fake.SetRows(json::array());
    ASSERT_EQ(Post(name, 500), kError::None);
    EXPECT_EQ(json::parse(fake.Last("POST")->body)["Name"], name);
    // Checks the way back too: quotes, control characters and a thousand letters must survive the
    // answer's parsing unchanged.
    EXPECT_EQ(client.GetRanking().At(1)->name, name);
  }
}

// One number carries two meanings: 9000 and 9001 report maintenance, while 1 is simply a season
// other than the client's. The maintenance values have to be told apart first, or they would look
// like a mismatch.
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
  // Well below the 1.5 seconds the slow reply takes, so that reply times out. Its body is readable
  // JSON, which leaves lateness as the cause of the failure.
  eng::Settings::SetOverride("backend_timeout", "0.3");
  const FakeParse::Reply error500{500, R"({"code":1,"error":"internal"})"};
  const FakeParse::Reply slow{200, R"({"results":[],"count":0})", 1.5};
  const FakeParse::Reply malformed{200, "{\"results\": [oops"};
  // For the search a 404 means there is no row yet, so the post goes on to create one and ends
  // without an error.
  const FakeParse::Reply notFound{404, R"({"code":101,"error":"Object not found."})"};
  // The count travels in the same answer as the top rows. If that answer fails as a whole the code
  // is FindError; if it can be read but its count is text or negative, the code is CountError.
  const struct {
    const char* what;
    const char* on;
    FakeParse::Reply reply;
    char op;  // f fetch, p post, c check
    kError expected;
  } cases[] = {
      {"health 500", "health", error500, 'f', kError::NetworkError},
      {"health too slow", "health", slow, 'c', kError::NetworkError},
      {"count 500", "count", error500, 'f', kError::FindError},
      {"count too slow", "count", slow, 'f', kError::FindError},
      {"count of the wrong type", "count", {200, R"({"results":[],"count":"3"})"}, 'f', kError::CountError},
      {"a negative count", "count", {200, R"({"results":[],"count":-1})"}, 'f', kError::CountError},
      {"find 500", "find", error500, 'f', kError::FindError},
      {"find malformed", "find", malformed, 'f', kError::FindError},
      {"find too slow", "find", slow, 'f', kError::FindError},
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
      {"count 500 after the save", "count", error500, 'p', kError::FindError},
  };
  for (const auto& c : cases) {
    // The fault is cleared before the rows are reset and fetched, so each case starts from the
    // same good list. Without the reset, a row posted by an earlier case would still be there.
    fake.SetFault({});
    fake.SetRows(json::array({FakeParse::Row("前", 900, "a")}));
    ASSERT_EQ(Fetch(), kError::None);
    fake.SetFault(On(c.on, c.reply));
    const kError got = c.op == 'f' ? Fetch() : c.op == 'p' ? Post("n", 500) : Check();
    EXPECT_EQ(got, c.expected) << c.what;
    // A post that succeeds replaces the list, so the old one is expected only after an error. This
    // includes the case where the save went through and the fetch after it failed.
    if (got != kError::None) {
      EXPECT_EQ(Names(), (std::vector<std::string>{"1:前"})) << c.what << ": the last good list stays";
    }
  }
}

TEST_F(QuickRankingTest, WithoutABackendEveryOperationReportsTheNetworkErrorUnsent) {
  // The pass without an address comes first because the other stops the server for good. That pass
  // takes the URL before stopping, so the client has a well-formed address where nobody listens.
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
    // Starts as true so that the check below passes only if the callback really reported false.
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
  // The id becomes a part of the file's path, as the route expected in the fault below shows.
  eng::Settings::SetOverride("backend_app_id", "game");
  fake.SetFault([](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
    if (r.Path() == "/parse/files/game/forReview010.txt") return FakeParse::Reply{200, "yes"};
    if (r.Path().rfind("/parse/files/", 0) == 0) return FakeParse::Reply{404, "not here"};
    return std::nullopt;
  });
  for (const auto& [file, expected] :
       {std::pair{"forReview010.txt", true}, std::pair{"forReview020.txt", false}}) {
    int calls = 0;
    // Starts as the opposite of what is expected, so a callback that does not deliver the right
    // value cannot pass by chance.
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
