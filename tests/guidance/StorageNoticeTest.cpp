// The notice that progress is not being kept: told once per spell of failures,
// at a quiet moment, never over a notice the game is waiting on.
#include <gtest/gtest.h>

#include "GuidanceWorld.h"
#include "engine/platform/StorageStatus.h"
#include "guidance/NoticePanel.h"
#include "guidance/StorageNotice.h"
#include "hub/GameScene.h"

namespace {

using Failure = eng::StorageStatus::kFailure;
constexpr double kOpening = 1.1;
constexpr double kClosing = 0.6;
constexpr const char* kTitle = "GameCanvas/NoticePanel/windowBg/titleText";
constexpr const char* kBody = "GameCanvas/NoticePanel/windowBg/bodyText";

class StorageNoticeTest : public ::testing::Test {
 protected:
  StorageNoticeTest() {
    StorageNotice::CreateManager();  // as the app's start-up makes it
    world.Scene().Record().AgreeKiyaku();
  }
  bool Telling() { return world.IsOpen("NoticePanel") && world.Text(kTitle) == StorageNotice::kTitle; }
  void Read() {
    world.Run(kOpening);
    world.TapBackdrop();
    world.Run(kClosing);
  }
  GuidanceWorld world;
};

TEST_F(StorageNoticeTest, EachFailureIsToldWithItsReasonOncePerSpell) {
  for (Failure why : {Failure::Blocked, Failure::Quota, Failure::Aborted}) {
    SCOPED_TRACE(static_cast<int>(why));
    eng::StorageStatus::ReportFailure(why, "from the browser");
    world.Run(0.1);
    ASSERT_TRUE(Telling());
    EXPECT_NE(world.Text(kBody).find(StorageNotice::Reason(why)), std::string::npos) << world.Text(kBody);
    Read();
    eng::StorageStatus::ReportFailure(why, "the retry failed too");
    world.Run(kOpening);
    EXPECT_FALSE(world.IsOpen("NoticePanel")) << "the same spell is told once";
    eng::StorageStatus::ReportKept();
    world.Run(0.1);
    EXPECT_FALSE(world.IsOpen("NoticePanel")) << "a write that succeeds again is no news";
  }
}

// The game's own notice is never replaced: the storage's waits for it to close; and
// when the game's notice replaces the storage's before it was read, it comes back.
TEST_F(StorageNoticeTest, ItWaitsForTheGamesNoticeAndComesBackWhenReplaced) {
  int gameNoticeClosed = 0;
  NoticePanel* game = NoticePanel::CreateInstance(&world.Canvas());
  game->Init("お知らせ", "城を落としました。");
  game->SetOnHideCallback([&] { ++gameNoticeClosed; });
  game->Show();
  eng::StorageStatus::ReportFailure(Failure::Quota, "QuotaExceededError");
  world.Run(kOpening);
  EXPECT_EQ(NoticePanel::Instance, game);
  world.TapBackdrop();
  world.Run(kClosing + 0.1);
  EXPECT_EQ(gameNoticeClosed, 1);
  ASSERT_TRUE(Telling());

  NoticePanel::CreateInstance(&world.Canvas())->Show();  // the game's next notice, at once
  world.Run(kOpening);
  world.TapBackdrop();
  world.Run(kClosing + 0.1);
  EXPECT_TRUE(Telling()) << "told again, as it was never read";
  Read();
  world.Run(kOpening);
  EXPECT_FALSE(world.IsOpen("NoticePanel"));
}

// Storage that fails from the start is told once the terms are agreed to: their
// window would otherwise come over the notice.
TEST(StorageNoticeAtStartTest, WaitsForTheTermsToBeAgreedTo) {
  GuidanceWorld world;
  StorageNotice::CreateManager();
  eng::StorageStatus::ReportFailure(Failure::Blocked, "SecurityError");
  world.Run(kOpening);
  EXPECT_FALSE(world.IsOpen("NoticePanel"));
  world.Scene().Record().AgreeKiyaku();
  world.Run(0.1);
  EXPECT_TRUE(world.IsOpen("NoticePanel"));
}

}  // namespace
