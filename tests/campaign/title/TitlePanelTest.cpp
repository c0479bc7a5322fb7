// The title's reward notice icon and the shop button for the app review.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/title/TitlePanel.h"
#include "engine/core/Settings.h"
#include "hub/GameScene.h"
#include "ranking/RankingTopPanel.h"
#include "support/TestWorld.h"

namespace {

// Opens the title panel on a test canvas and checks what the record, the settings and the review
// file's answer leave visible. FakeFileStorage replaces the panel's static fetch hook: it notes
// the names asked for and keeps the latest callback, so a test decides when and how the fetch
// ends. Hook and settings override go in before Open, because the request has been made by the
// time it returns. The last two tests build their own worlds and compare positions.
class TitlePanelTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Scene().Record().AgreeKiyaku(); }
  // The hook and the overrides are static and outlive the fixture. The fake captures this, so
  // leaving it installed would let a later panel write into a destroyed fixture.
  void TearDown() override {
    TitlePanel::fetchReviewFile = {};
    eng::Settings::ClearOverrides();
  }
  TitlePanel* Open() {
    TitlePanel* title = TitlePanel::CreateInstance(&world.Canvas());
    world.Run(1);
    return title;
  }
  bool Shown(const char* name) { return world.IsVisible(std::string("GameCanvas/TitlePanel/") + name); }
  // The backend's file storage, answering when the test says so.
  void FakeFileStorage() {
    TitlePanel::fetchReviewFile = [this](const std::string& name, std::function<void(bool)> done) {
      asked.push_back(name);
      answer = std::move(done);
    };
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
  std::vector<std::string> asked;
  std::function<void(bool)> answer;
};

TEST_F(TitlePanelTest, TheRewardIconShowsWhileACompletedCastlesRewardWaits) {
  world.Scene().Record().AddFeatureReleaseList(900);  // the encyclopedia button carries the icon
  Open();
  EXPECT_FALSE(Shown("**/rewardNoticeIcon"));

  // These six warlords are enough for castle 401 to count as complete. The record changes behind
  // an open panel, so Refresh comes before each further look at the icon.
  for (int id : {4011, 4012, 4013, 4014, 4015, 4017}) world.Scene().Record().AddUnlockedBushoList(id);
  TitlePanel::Instance->Refresh();
  EXPECT_TRUE(Shown("**/rewardNoticeIcon")) << "稲葉山城 complete, its reward not collected";

  world.Scene().Record().AddCompRewardObtainedList(401);
  TitlePanel::Instance->Refresh();
  EXPECT_FALSE(Shown("**/rewardNoticeIcon"));
}

TEST_F(TitlePanelTest, WithoutNetworkTheReviewFileIsNeverAskedFor) {
  // No backend_url is set in this test. The fake is installed all the same, so that a request
  // would leave its name in asked.
  FakeFileStorage();
  Open();
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(Shown("shopButton"));
}

TEST_F(TitlePanelTest, TheShopButtonShowsWhenThisVersionsReviewFileIsFetched) {
  eng::Settings::SetOverride("backend_url", "http://backend.invalid");
  for (const bool fetched : {true, false}) {
    SCOPED_TRACE(fetched ? "fetched" : "failed");
    // Both passes share one vector; without the clear the second would find two names.
    asked.clear();
    FakeFileStorage();
    Open();
    // An assert, because without a request answer could be empty, and calling an empty
    // std::function throws.
    ASSERT_EQ(asked, std::vector<std::string>{"forReview010.txt"});
    EXPECT_FALSE(Shown("shopButton")) << "not before the answer";
    answer(fetched);
    EXPECT_EQ(Shown("shopButton"), fetched);
  }
}

TEST_F(TitlePanelTest, AnAnswerAfterTheTitleHasGoneTouchesNothing) {
  eng::Settings::SetOverride("backend_url", "http://backend.invalid");
  FakeFileStorage();
  // The panel goes between request and answer, so the callback runs without its panel.
  Open()->Destroy();
  world.Run(0.1);
  ASSERT_TRUE(answer);
  answer(true);
  EXPECT_FALSE(world.IsOpen("TitlePanel"));
}

// After the first clear 図鑑 and 番付 show while アイテム waits for the next visit:
// the row stays centred, whatever it holds.
TEST(TitleButtonRow, TheButtonsShownStandCentredTheSameDistanceApart) {
  // Neighbours stand 210 apart around x 0: button i of n is at (i - (n - 1) / 2) * 210, so two
  // give -105 and 105, three give -210, 0 and 210.
  const struct {
    const char* what;
    std::vector<int> released;
    std::vector<std::pair<const char*, float>> row;  // button, its x
  } cases[] = {
      {"after the first clear", {900, 902}, {{"zukanButton", -105}, {"recordButton", 105}}},
      {"with the daily reward too",
       {900, 901, 902},
       {{"itemButton", -210}, {"zukanButton", 0}, {"recordButton", 210}}},
      {"the encyclopedia alone", {900}, {{"zukanButton", 0}}},
  };
  for (const auto& c : cases) {
    // A new world per case, since releases recorded for one would add buttons to the next.
    TestWorld world = TestWorld::Builder().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
    world.Scene().Record().AgreeKiyaku();
    for (int id : c.released) world.Scene().Record().AddFeatureReleaseList(id);
    TitlePanel::CreateInstance(&world.Canvas());
    world.Run(1);
    if (c.row.size() == 2) world.Screenshot("title-button-row");
    for (const auto& [button, x] : c.row) {
      const eng::Node* node = world.Driver().Find(std::string("GameCanvas/TitlePanel/") + button);
      ASSERT_TRUE(node && node->ActiveInHierarchy()) << c.what << ": " << button;
      EXPECT_FLOAT_EQ(node->Rect().anchoredPosition.x, x) << c.what << ": " << button;
    }
  }
}

// Under 番付, which opens over the title, the version stays below the window or
// within its width: nothing of it sticks out beside the frame.
TEST(TitleVersion, NothingOfItSticksOutBesideTheRankingWindow) {
  TestWorld world =
      TestWorld::Builder().WithRealMasterData().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
  world.Scene().Record().AgreeKiyaku();
  world.Scene().Record().AddFeatureReleaseList(902);
  TitlePanel::CreateInstance(&world.Canvas());
  world.Run(1);
  RankingTopPanel::Open(world.Canvas());
  world.Run(2);
  world.Screenshot("ranking-over-title");
  const eng::Rect version = world.Driver().Find("GameCanvas/TitlePanel/versionText")->Rect().WorldRect();
  const eng::Rect frame = world.Driver().Find("GameCanvas/RankingTopPanel/windowBg")->Rect().WorldRect();
  // World y grows upward, so a top at or under the frame's bottom edge means wholly below the
  // window. Either condition is enough: a version reaching x 720 beside a frame ending at 700
  // passes only if it is below.
  EXPECT_TRUE(version.Right() <= frame.Right() || version.Top() <= frame.Bottom())
      << "the version reaches x " << version.Right() << " beside a frame ending at " << frame.Right();
}

}  // namespace
