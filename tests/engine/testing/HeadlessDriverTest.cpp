/*
 * Checks the driver that runs the app frame by frame and taps, waits, reads and takes screenshots
 * by node path. The tests act on the engine test screen and compare the driver's answers with the
 * screen's own tap count and popup state. Time moves only when the driver runs frames, so waits
 * and time-outs can be measured on the game clock. Failed actions come back as a result with a
 * message, and the tests check that it names the path or the cause.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "engine/testing/EngineScreenFixture.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/testing/TestLabel.h"

namespace {

using eng::Time;
using testing::HasSubstr;

class HeadlessDriverTest : public EngineScreenFixture {
 protected:
  // Opens the test screen's popup and waits until it has faded in.
  void OpenPopup() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(driver.Tap(At("controls/openButton")));
    ASSERT_TRUE(driver.WaitFor(At("Popup"), 5));
    // Runs slightly past the fade, so the popup is fully shown when the test goes on.
    driver.RunFor(EngineTestScreen::kPopupFade + 0.1);
  }
};

TEST_F(HeadlessDriverTest, FramesAdvanceBothClocksByTheFixedStep) {
  Time::SetTimeScale(2);
  driver.RunFrame();  // the new scale is read from the next frame on
  const double game = Time::GameTime(), real = Time::RealTime();
  const uint64_t frames = Time::FrameCount();
  // 60 fixed steps make one real second, and time scale 2 turns that into two game seconds.
  driver.RunFrames(60);
  EXPECT_EQ(Time::FrameCount() - frames, 60u);
  EXPECT_NEAR(Time::RealTime() - real, 1.0, 1e-9);
  EXPECT_NEAR(Time::GameTime() - game, 2.0, 1e-9);
}

TEST_F(HeadlessDriverTest, EveryFrameItRunsIsHandedOnOnceItHasRun) {
  std::vector<uint64_t> seen;  // the frame count each call saw
  driver.SetAfterFrame([&] { seen.push_back(Time::FrameCount()); });
  // The callback runs after its frame was counted, so the first call sees one more than the count
  // now.
  const uint64_t first = Time::FrameCount() + 1;
  driver.RunFrames(3);
  ASSERT_TRUE(driver.Tap(At("controls/tapButton")));  // a tap runs frames too
  driver.SetAfterFrame(nullptr);
  driver.RunFrame();
  // Three frames come from RunFrames and at least two more from the tap.
  ASSERT_GE(seen.size(), 5u);
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], first + i) << "call " << i;
  // The last count seen was first + size - 1; the one frame run without a callback adds 1.
  EXPECT_EQ(Time::FrameCount(), first + seen.size()) << "none once it is taken away";
}

TEST_F(HeadlessDriverTest, RunForCountsGameSecondsAndEndsWhenTheGameClockStands) {
  Time::SetTimeScale(2);
  driver.RunFrame();
  double real = Time::RealTime();
  driver.RunFor(1);
  // One game second at scale 2 takes half a real second.
  EXPECT_NEAR(Time::RealTime() - real, 0.5, 1e-9);

  Time::SetTimeScale(0);
  driver.RunFrame();
  real = Time::RealTime();
  driver.RunFor(1);  // would never end on game time alone
  // At scale 0 game time never moves, so the run is cut off on the real clock, here after
  // kFrozenClockFactor seconds for the one second asked.
  EXPECT_NEAR(Time::RealTime() - real, eng::HeadlessDriver::kFrozenClockFactor, 1e-6);
}

TEST_F(HeadlessDriverTest, TapByPathReachesTheButton) {
  ASSERT_TRUE(driver.Tap(At("controls/tapButton")));
  EXPECT_EQ(screen->TapCount(), 1);
  EXPECT_EQ(driver.ReadText(At("controls/tapCountText")), "タップ 1回");
  // Its label takes no taps itself: the tap lands on the button around it.
  ASSERT_TRUE(driver.Tap("**/tapButton/label"));
  EXPECT_EQ(screen->TapCount(), 2);
}

struct FailedTap {
  const char* path;
  bool withPopup;
  const char* messagePart;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FailedTap.
void PrintTo(const FailedTap& c, std::ostream* os) { *os << TestLabel(c.messagePart); }

class HeadlessDriverFailedTap : public HeadlessDriverTest, public testing::WithParamInterface<FailedTap> {};

TEST_P(HeadlessDriverFailedTap, SaysWhyAndTapsNothing) {
  const FailedTap& c = GetParam();
  if (c.withPopup) OpenPopup();
  // Read after the popup is open, so that only the failing tap can change it.
  const int taps = screen->TapCount();
  eng::DriverResult r = driver.Tap(c.path);
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.message, HasSubstr(c.path));
  EXPECT_THAT(r.message, HasSubstr(c.messagePart));
  EXPECT_EQ(screen->TapCount(), taps);
}

// Each row stops a tap for a different reason: a misspelt last name, an inactive node, a node that
// takes no taps and a button under the popup's backdrop. For the misspelt name, the message also
// gives the part of the path that does exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessDriverFailedTap,
    testing::Values(FailedTap{"GameCanvas/EngineTestScreen/controls/tapButon", false,
                              "no such node (GameCanvas/EngineTestScreen/controls exists)"},
                    FailedTap{"GameCanvas/EngineTestScreen/popupTemplate/window", false, "is inactive"},
                    FailedTap{"GameCanvas/EngineTestScreen/header", false,
                              "nothing takes taps at the centre"},
                    FailedTap{"GameCanvas/EngineTestScreen/controls/tapButton", true,
                              "is covered by GameCanvas/EngineTestScreen/Popup/backdrop"}));

TEST_F(HeadlessDriverTest, TapWaitsForTheInputGateToOpen) {
  ASSERT_TRUE(driver.Tap(At("controls/openButton")));
  // Returns as soon as the popup exists, while it is still fading in, which is the moment the
  // input gate is shut.
  ASSERT_TRUE(driver.WaitFor(At("Popup"), 5));
  ASSERT_FALSE(app.GetInput().IsEnabled()) << "the popup blocks taps while it fades in";
  ASSERT_TRUE(driver.Tap(At("Popup/window")));
  // The tap was held back until the gate opened and then turned the page; it was neither lost nor
  // refused.
  EXPECT_EQ(screen->PopupPage(), 2);
}

TEST_F(HeadlessDriverTest, TapFailsWhenTheInputGateStaysClosed) {
  // Kept in a named variable so that the block is held for the whole tap attempt.
  const eng::InputBlock block = app.GetInput().Block();
  const double start = Time::GameTime();
  eng::DriverResult r = driver.Tap(At("controls/tapButton"));
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.message, HasSubstr("blocked"));
  EXPECT_THAT(r.message, HasSubstr("controls/tapButton"));
  // Waiting for the gate is timed in game seconds; the tolerance is a little over one frame of
  // 1/60 s.
  EXPECT_NEAR(Time::GameTime() - start, eng::HeadlessDriver::kInputGateTimeout, 0.02);
  EXPECT_EQ(screen->TapCount(), 0);
}

TEST_F(HeadlessDriverTest, TapUntilGoneTurnsEveryPageOfAWindow) {
  OpenPopup();
  // One call taps as often as needed: each tap turns a page until the popup closes, all within 30
  // s.
  ASSERT_TRUE(driver.TapUntilGone(At("Popup"), 30));
  EXPECT_FALSE(driver.Exists(At("Popup")));
  EXPECT_EQ(screen->Popup(), nullptr);
}

TEST_F(HeadlessDriverTest, TapUntilGoneTapsOnceASecondAndGivesUpAtItsTimeOut) {
  eng::DriverResult r = driver.TapUntilGone(At("controls/tapButton"), 3);
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.message, HasSubstr("controls/tapButton is still there after 3 s of tapping"));
  // The button never goes away, so one tap a second for 3 s makes exactly three before the driver
  // gives up.
  EXPECT_EQ(screen->TapCount(), 3);
}

TEST_F(HeadlessDriverTest, WaitForEndsWhenTheNodeAppears) {
  ASSERT_TRUE(driver.Tap(At("controls/openButton")));
  const double start = Time::GameTime();
  ASSERT_TRUE(driver.WaitFor(At("Popup"), 5));
  // The tap's own frame already counted towards the delay.
  EXPECT_NEAR(Time::GameTime() - start, EngineTestScreen::kPopupDelay, 2.5 * eng::HeadlessDriver::kStep);
}

TEST_F(HeadlessDriverTest, WaitForTimesOutNamingThePath) {
  const double start = Time::GameTime();
  eng::DriverResult r = driver.WaitFor(At("Nowhere"), 2);
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.message, HasSubstr("GameCanvas/EngineTestScreen/Nowhere did not appear within 2 s"));
  EXPECT_NEAR(Time::GameTime() - start, 2, 1e-6);
}

TEST_F(HeadlessDriverTest, WaitGoneEndsWhenTheNodeIsDestroyedAndTimesOutNamingThePath) {
  OpenPopup();
  driver.Find(At("Popup"))->Destroy();
  // No frame has run since Destroy, so the driver must not count a node that is merely waiting to
  // be removed.
  EXPECT_FALSE(driver.Exists(At("Popup"))) << "a node being destroyed is gone already";
  EXPECT_TRUE(driver.WaitGone(At("Popup"), 1));

  eng::DriverResult r = driver.WaitGone("**/header", 1.5);
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.message, HasSubstr("**/header is still there after 1.5 s"));
}

TEST_F(HeadlessDriverTest, VisibilityFollowsActivityAndEveryAlpha) {
  // A node counts as visible only if it exists, it and its parents are active, and neither its own
  // colour nor a group above it has alpha 0. Partial alpha is enough: 0.5 on the group brings the
  // text back.
  EXPECT_TRUE(driver.IsVisible(At("controls/tapButton")));
  EXPECT_FALSE(driver.IsVisible(At("popupTemplate/window"))) << "inactive parent";
  EXPECT_FALSE(driver.IsVisible(At("Nowhere")));

  NodeAt("mistA").Get<eng::Image>()->color.a = 0;
  EXPECT_FALSE(driver.IsVisible(At("mistA"))) << "its own image is transparent";

  auto* group = NodeAt("statusPanel").AddComponent<eng::OpacityGroup>();
  group->alpha = 0;
  EXPECT_FALSE(driver.IsVisible(At("statusPanel/richText"))) << "a group above is transparent";
  group->alpha = 0.5f;
  EXPECT_TRUE(driver.IsVisible(At("statusPanel/richText")));

  NodeAt("statusPanel/richText").Get<eng::Text>()->color.a = 0;
  EXPECT_FALSE(driver.IsVisible(At("statusPanel/richText"))) << "its own text is transparent";
}

TEST_F(HeadlessDriverTest, ReadTextNeedsATextComponent) {
  // The text comes back raw, with its colour tags. The empty result below stands both for a node
  // without text and for a missing node.
  EXPECT_EQ(driver.ReadText(At("statusPanel/daysText")), "経過 <color=#0000C8>12</color>日");
  EXPECT_EQ(driver.ReadText(At("controls/tapButton")), std::nullopt);
  EXPECT_EQ(driver.ReadText(At("Nowhere")), std::nullopt);
}

TEST_F(HeadlessDriverTest, AdvanceClockMovesTheRunningLocalClock) {
  const int64_t before = eng::DateTime::Now().Ticks();
  driver.AdvanceClock(86400);
  driver.AdvanceClock(3600);
  const int64_t moved = eng::DateTime::Now().Ticks() - before;
  // The two steps add up: 86400 + 3600 = 90000 s. The clock keeps running between the two
  // readings, hence the 5 s of slack.
  EXPECT_NEAR(static_cast<double>(moved) / eng::DateTime::kTicksPerSecond, 90000, 5);
}

TEST_F(HeadlessDriverTest, AdvanceClockMovesAPinnedLocalClock) {
  const eng::DateTime pinned = eng::DateTime::FromParts(2024, 3, 31, 23, 0, 0);
  eng::Clock::SetFixed(pinned.Ticks());
  // Two hours from 23:00 on 31 March cross the end of the month to 01:00 on 1 April. The negative
  // step then goes back from there, not from the pinned time.
  driver.AdvanceClock(7200);
  EXPECT_EQ(eng::DateTime::Now().Format("yyyy/MM/dd HH:mm"), "2024/04/01 01:00");
  driver.AdvanceClock(-3600);
  EXPECT_EQ(eng::DateTime::Now().Format("yyyy/MM/dd HH:mm"), "2024/04/01 00:00");
}

TEST_F(HeadlessDriverTest, ScreenshotMakesItsFolderAndReportsAFileItCannotWrite) {
  const auto dir = world.Folder() / "shots" / "nested";
  ASSERT_TRUE(driver.Screenshot((dir / "shot.png").string()));
  // The size check rules out a file that was created but left empty or nearly so.
  EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 1000u);

  // On Linux, /proc does not let folders be created, not even by root, so this fails whatever
  // rights the test runs with.
  eng::DriverResult r = driver.Screenshot("/proc/tomokaze/shot.png");
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.message, HasSubstr("/proc/tomokaze"));
}

}  // namespace
