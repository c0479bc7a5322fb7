// The ranking tool against the real backend (when the test command has started one):
// a hundred dummy rows posted by one press, each under its own user name and marked
// as a dummy, and the game's own client sees them in the term's ranking.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DebugWorld.h"
#include "debug/DebugRankingControlPanel.h"
#include "engine/net/HttpClient.h"
#include "ranking/QuickRanking.h"
#include "support/BackendSeasonLock.h"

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
};

TEST_F(DebugRankingControl, OneQuickDoublePressPostsAHundredDummiesSeenInTheRanking) {
  if (!BackendUrl()) GTEST_SKIP() << "no backend: the test command starts one (TOMOKAZE_TEST_BACKEND_URL)";
  BackendSeasonLock sharing(false);  // posts in the current season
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
  const std::set<std::string> ours(posted.begin(), posted.end());
  ASSERT_EQ(ours.size(), 100u) << "a user name of its own per post";

  // The game's own ranking, read page by page as a player scrolling to its end
  // would; other tests post into the same term meanwhile, so only the tool's user
  // names count.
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
  std::map<std::string, int> rowsOf;
  for (const auto& [place, row] : client.GetRanking().ReadRows()) {
    if (!ours.count(row.userName)) continue;
    ++rowsOf[row.userName];
    EXPECT_TRUE(row.isDummy) << row.userName;
    EXPECT_EQ(row.userName.size(), Scene().Record().GetUserName().size())
        << "built like the player's: " << row.userName;
    EXPECT_FALSE(row.name.empty());
    EXPECT_NE(row.name.front(), '.') << "the mark of a dummy is the flag, not the name";
  }
  EXPECT_EQ(rowsOf.size(), 100u) << "the game's own ranking shows a row of every post";
  for (const auto& [userName, rows] : rowsOf) EXPECT_EQ(rows, 1) << userName << ": one row per post";
}

}  // namespace
