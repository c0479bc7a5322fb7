// The ranking tool against the real backend (when the test command has started one):
// a hundred dummy rows posted by one press, each under its own user name and marked
// as a dummy, and the game's own client sees them in the term's ranking.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "DebugWorld.h"
#include "debug/DebugRankingControlPanel.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ParseClient.h"
#include "ranking/QuickRanking.h"

namespace {

const char* BackendUrl() {
  const char* url = std::getenv("TOMOKAZE_TEST_BACKEND_URL");
  return url && *url ? url : nullptr;
}
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

class DebugRankingControl : public DebugWorld {
 protected:
  static TestWorld::Builder OnBackend() {
    // The local clock runs: the backend takes posts to the current term only.
    TestWorld::Builder builder;
    if (BackendUrl())
      builder.WithSetting("backend_url", BackendUrl())
          .WithSetting("backend_app_id", Env("TOMOKAZE_TEST_APP_ID"))
          .WithSetting("backend_client_key", Env("TOMOKAZE_TEST_CLIENT_KEY"));
    return builder.Launched();
  }
  DebugRankingControl() : DebugWorld(OnBackend()) {}

  template <class Done>
  void RunUntilAnswered(Done done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) Driver().RunFrame();
  }

  // The dummy rows of these user names in the term's class, straight from the
  // backend: user name -> name. Other tests post into the same class meanwhile.
  std::map<std::string, std::string> DummyRowsOf(const std::vector<std::string>& userNames) {
    std::map<std::string, std::string> rows;
    bool answered = false;
    eng::ParseClient::FindOptions options;
    options.keys = "UserName,Name";
    options.limit = 1000;
    eng::ParseClient(eng::HttpClient::Instance(), eng::ParseClient::Config::FromSettings())
        .Find(QuickRanking::GetRankingClassName(),
              nlohmann::json{{"Dummy", true}, {"UserName", {{"$in", userNames}}}}, options,
              [&](eng::ParseAnswer answer) {
                answered = true;
                ASSERT_TRUE(answer.Ok()) << answer.error;
                const nlohmann::json found = nlohmann::json::parse(answer.body);
                for (const auto& row : found["results"])
                  rows[row.value("UserName", "")] = row.value("Name", "");
              });
    RunUntilAnswered([&answered] { return answered; }, 20);
    EXPECT_TRUE(answered);
    return rows;
  }
};

TEST_F(DebugRankingControl, OneQuickDoublePressPostsAHundredDummiesSeenInTheRanking) {
  if (!BackendUrl()) GTEST_SKIP() << "no backend: the test command starts one (TOMOKAZE_TEST_BACKEND_URL)";
  OpenMenu();
  Press("rankingButton");
  Ok(Driver().WaitFor("DebugCanvas/DebugRankingControlPanel", 1));
  const std::string add100 = "DebugCanvas/DebugRankingControlPanel/**/add100Button";
  const eng::Vec2 centre = Driver().Find(add100)->Rect().WorldRect().Center();
  Driver().TapAt(centre);
  Driver().TapAt(centre);  // dropped: the press reaction holds input
  world.Run(0.5);
  ASSERT_NE(DebugRankingControlPanel::Instance, nullptr);
  EXPECT_EQ(DebugRankingControlPanel::Instance->NbPosted(), 100);
  RunUntilAnswered([] { return DebugRankingControlPanel::Instance->NbAnswered() == 100; }, 120);
  EXPECT_EQ(DebugRankingControlPanel::Instance->NbAnswered(), 100);
  EXPECT_EQ(world.Text("DebugCanvas/DebugRankingControlPanel/**/statusText"), "送信 100件・応答 100件");
  world.Screenshot("debug-ranking-tool");

  const std::vector<std::string> posted = DebugRankingControlPanel::Instance->PostedUserNames();
  ASSERT_EQ(std::set<std::string>(posted.begin(), posted.end()).size(), 100u)
      << "a user name of its own per post";
  const auto rows = DummyRowsOf(posted);
  ASSERT_EQ(rows.size(), 100u) << "one dummy row per post";
  for (const auto& [userName, name] : rows) {
    EXPECT_EQ(userName.size(), Scene().GetUserName().size()) << "built like the player's: " << userName;
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name.front(), '.') << "the mark of a dummy is the flag, not the name";
  }

  // The game's own ranking, read page by page as a player scrolling to its end would.
  QuickRanking& client = QuickRanking::Instance();
  bool fetched = false;
  client.FetchRanking([&fetched](QuickRanking::kError error) {
    fetched = true;
    EXPECT_EQ(error, QuickRanking::kError::None);
  });
  RunUntilAnswered([&fetched] { return fetched; }, 30);
  ASSERT_TRUE(fetched);
  int pagesLeft = 0;
  for (int place = 1; place <= client.GetRanking().Count(); place += QuickRanking::kPageSize) {
    ++pagesLeft;
    client.FetchPage(place, [&pagesLeft](bool) { --pagesLeft; });
  }
  RunUntilAnswered([&pagesLeft] { return pagesLeft == 0; }, 60);
  ASSERT_EQ(pagesLeft, 0);
  int dummies = 0;
  for (const auto& [place, row] : client.GetRanking().ReadRows())
    if (row.isDummy && rows.count(row.userName)) ++dummies;
  EXPECT_EQ(dummies, 100) << "the game's own ranking shows the new rows";
}

}  // namespace
