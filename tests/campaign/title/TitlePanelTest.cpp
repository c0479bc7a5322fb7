// The title's reward notice icon and the shop button for the app review.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/title/TitlePanel.h"
#include "engine/core/Settings.h"
#include "hub/GameScene.h"
#include "support/TestWorld.h"

namespace {

class TitlePanelTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Scene().Record().AgreeKiyaku(); }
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

  for (int id : {4011, 4012, 4013, 4014, 4015, 4017}) world.Scene().Record().AddUnlockedBushoList(id);
  TitlePanel::Instance->Refresh();
  EXPECT_TRUE(Shown("**/rewardNoticeIcon")) << "稲葉山城 complete, its reward not collected";

  world.Scene().Record().AddCompRewardObtainedList(401);
  TitlePanel::Instance->Refresh();
  EXPECT_FALSE(Shown("**/rewardNoticeIcon"));
}

TEST_F(TitlePanelTest, WithoutNetworkTheReviewFileIsNeverAskedFor) {
  FakeFileStorage();
  Open();
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(Shown("shopButton"));
}

TEST_F(TitlePanelTest, TheShopButtonShowsWhenThisVersionsReviewFileIsFetched) {
  eng::Settings::SetOverride("backend_url", "http://backend.invalid");
  for (const bool fetched : {true, false}) {
    SCOPED_TRACE(fetched ? "fetched" : "failed");
    asked.clear();
    FakeFileStorage();
    Open();
    ASSERT_EQ(asked, std::vector<std::string>{"forReview010.txt"});
    EXPECT_FALSE(Shown("shopButton")) << "not before the answer";
    answer(fetched);
    EXPECT_EQ(Shown("shopButton"), fetched);
  }
}

TEST_F(TitlePanelTest, AnAnswerAfterTheTitleHasGoneTouchesNothing) {
  eng::Settings::SetOverride("backend_url", "http://backend.invalid");
  FakeFileStorage();
  Open()->Destroy();
  world.Run(0.1);
  ASSERT_TRUE(answer);
  answer(true);
  EXPECT_FALSE(world.IsOpen("TitlePanel"));
}

}  // namespace
