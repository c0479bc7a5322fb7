// The ranking tool against the real backend (when the test command has started one):
// a hundred dummy rows posted by one press, each under its own user name and marked
// as a dummy, and the game's own client sees them in the term's ranking.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "DebugWorld.h"
#include "debug/DebugRankingControlPanel.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ParseClient.h"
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

  // The dummy rows of the term's class, straight from the backend: user name -> name.
  std::map<std::string, std::string> DummyRows() {
    std::map<std::string, std::string> rows;
    bool answered = false;
    eng::ParseClient::FindOptions options;
    options.keys = "UserName,Name";
    options.limit = 1000;
    eng::ParseClient(eng::HttpClient::Instance(), eng::ParseClient::Config::FromSettings())
        .Find(QuickRanking::GetRankingClassName(), nlohmann::json{{"Dummy", true}}, options,
              [&](eng::ParseAnswer answer) {
                answered = true;
                ASSERT_TRUE(answer.Ok() && answer.json) << answer.error;
                for (const auto& row : answer.json->at("results"))
                  rows[row.value("UserName", "")] = row.value("Name", "");
              });
    RunUntilAnswered([&answered] { return answered; }, 20);
    EXPECT_TRUE(answered);
    return rows;
  }
};

TEST_F(DebugRankingControl, OneQuickDoublePressPostsAHundredDummiesSeenInTheRanking) {
  if (!BackendUrl()) GTEST_SKIP() << "no backend: the test command starts one (TOMOKAZE_TEST_BACKEND_URL)";
  // Alone among the backend's tests: another test's dummy row would change the count.
  BackendSeasonLock alone(true);
  const auto before = DummyRows();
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

  const auto after = DummyRows();
  ASSERT_EQ(after.size(), before.size() + 100) << "one new row per post, each under its own user name";
  for (const auto& [userName, name] : after) {
    if (before.count(userName)) continue;
    EXPECT_EQ(userName.size(), Scene().Record().GetUserName().size())
        << "built like the player's: " << userName;
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name.front(), '.') << "the mark of a dummy is the flag, not the name";
  }

  bool fetched = false;
  QuickRanking::Instance().FetchRanking([&fetched](QuickRanking::kError error) {
    fetched = true;
    EXPECT_EQ(error, QuickRanking::kError::None);
  });
  RunUntilAnswered([&fetched] { return fetched; }, 30);
  ASSERT_TRUE(fetched);
  int dummies = 0;
  for (const RankingData& row : QuickRanking::Instance().GetRanking())
    if (row.isDummy && !before.count(row.userName) && after.count(row.userName)) ++dummies;
  EXPECT_EQ(dummies, 100) << "the game's own ranking shows the new rows";
}

}  // namespace
