// Sharing a play log: the shot of the screen, the heading with the hashtag and the
// link, written by the desktop's share sheet into the share folder, and what the
// player sees when the folder or the shot fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RewardsWorld.h"
#include "data/GameConstants.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/ShareSheet.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"
#include "rewards/GameRewards.h"
#include "rewards/ShareController.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeading = "トモカゼプレイログ -戦記-";
constexpr const char* kBody = "GameCanvas/NoticePanel/windowBg/bodyText";

// Looks at the first four bytes alone, which tells a PNG from an empty or other file but does not
// prove that the picture can be decoded.
bool IsPng(const std::string& bytes) { return bytes.rfind("\x89PNG", 0) == 0; }

TEST(Share, TheShotTheHeadingAndTheLinkGoToTheShareFolder) {
  RewardsWorld world;
  world.PaintBackground();
  world.OpenMap(false);
  GameRewards::Share(world.Scene(), kHeading);
  // No time has run yet, so input must be switched off within the call, before the shot is taken.
  EXPECT_FALSE(eng::InputDispatcher::Instance().IsEnabled()) << "input waits for the share";
  world.Run(1);

  const fs::path folder = world.DataDir() / "share";
  EXPECT_TRUE(IsPng(TestWorld::ReadFile(world.DataDir() / "image.png")));
  // The shared picture must be byte for byte the one captured in the data folder, so the share
  // copies the shot and does not encode it anew.
  EXPECT_EQ(TestWorld::ReadFile(folder / "image.png"), TestWorld::ReadFile(world.DataDir() / "image.png"));
  // One line holds the heading, a blank and the hashtag; the link follows on its own line, and the
  // text ends with a line break.
  EXPECT_EQ(TestWorld::ReadFile(folder / "share.txt"),
            std::string(kHeading) + " #トモカゼ\n" + GameConstants::TweetUrl() + "\n");
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
  ASSERT_TRUE(world.IsOpen("NoticePanel"));
  // The notice tells the player the folder itself, so the path is looked for inside the longer
  // text.
  EXPECT_NE(world.Text(kBody).find(folder.string()), std::string::npos) << world.Text(kBody);
  world.Screenshot("rewards-share-notice");
}

// The second share never sees the first shot: the picture is the screen of its own call.
TEST(Share, ASecondShareReplacesThePicture) {
  RewardsWorld world;
  world.PaintBackground();
  GameRewards::Share(world.Scene(), kHeading);
  world.Run(1);
  // Read now, because the second share writes to the same path.
  const std::string first = TestWorld::ReadFile(world.DataDir() / "share" / "image.png");
  // The tap closes the first share's notice, and opening the map then changes the screen; with the
  // same screen in both shots the pictures could be equal and the comparison would prove nothing.
  world.TapBackdrop();
  world.Run(1);
  world.OpenMap(false);
  GameRewards::Share(world.Scene(), kHeading);
  world.Run(1);
  const std::string second = TestWorld::ReadFile(world.DataDir() / "share" / "image.png");
  EXPECT_TRUE(IsPng(second));
  EXPECT_NE(first, second);
}

TEST(Share, AShareFolderThatCannotBeWrittenSaysSoAndGivesInputBack) {
  RewardsWorld world;
  // A plain file already has the folder's name, so the folder can't be created and the share fails
  // on writing, after the shot.
  TestWorld::WriteFile(world.DataDir() / "share", "a file where the folder should be");
  GameRewards::Share(world.Scene(), kHeading);
  world.Run(1);
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
  EXPECT_EQ(world.Text(kBody), "シェアできませんでした。");
  EXPECT_TRUE(world.Logged("share: "));
}

TEST(Share, AShotThatNeverAppearsGivesUpAfterItsTimeOut) {
  RewardsWorld world;
  // This capturer reports false and writes no file, so the wait for the picture can end just by
  // its time-out.
  eng::ScreenCapture::SetCapturer([](const fs::path&) { return false; });
  GameRewards::Share(world.Scene(), kHeading);
  // Half a second before the time-out input is still held; the next second passes it by half a
  // second, and input is back.
  world.Run(ShareController::kCaptureTimeout - 0.5);
  EXPECT_FALSE(eng::InputDispatcher::Instance().IsEnabled());
  world.Run(1);
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
  EXPECT_EQ(world.Text(kBody), "シェアできませんでした。");
  // The text is not written without a picture, so a failed shot leaves no half-finished share
  // behind.
  EXPECT_FALSE(fs::exists(world.DataDir() / "share" / "share.txt"));
}

}  // namespace
