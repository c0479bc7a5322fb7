// The hint balloon: star or not, darkened or not, moved by its caller, and closed
// by a timer that never touches a balloon that is already gone.
#include <gtest/gtest.h>

#include "GuidanceWorld.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/TipsPanel.h"
#include "hub/GameScene.h"

namespace {

// Seconds that outlast the opening animation, so a test that has run this long finds the balloon
// at rest.
constexpr double kOpening = 1.1;

class TipsPanelTest : public ::testing::Test {
 protected:
  GuidanceWorld world;
};

TEST_F(TipsPanelTest, TheStarShowsExactlyWhenTheHintHasOne) {
  // The star character stands first in one hint and last in another, so its place in the text must
  // not matter.
  const std::pair<const char*, bool> cases[] = {{"★敵の大将がいる間に技を決めよう", true},
                                                {"士気を下げると勇将の攻撃が効く★", true},
                                                {"お米が尽きると終わりです", false}};
  for (const auto& [msg, star] : cases) {
    // Each pass replaces the balloon of the pass before, so the loop needs no clean-up.
    TipsPanel* tips = TipsPanel::CreateInstance();
    tips->InitMsg(msg, false, 0);
    EXPECT_EQ(tips->star->GetNode().ActiveSelf(), star) << msg;
    EXPECT_EQ(tips->bodyText->text, msg);
  }
}

TEST_F(TipsPanelTest, NotDarkLeavesTheScreenBehindVisibleAndTappable) {
  TipsPanel* dark = TipsPanel::CreateInstance();
  // The second argument means "not dark": false keeps a backdrop with some alpha that also catches
  // taps, true gives alpha 0 and lets taps through.
  dark->InitMsg("暗くする", false, 0);
  EXPECT_GT(dark->rootImage->color.a, 0);
  EXPECT_TRUE(dark->rootImage->raycastTarget);

  TipsPanel* light = TipsPanel::CreateInstance();
  light->InitMsg("暗くしない", true, 0);
  EXPECT_EQ(light->rootImage->color.a, 0);
  EXPECT_FALSE(light->rootImage->raycastTarget);
}

TEST_F(TipsPanelTest, TheCallersOffsetsMoveTheBalloonDown) {
  for (float offset : {-400.0f, -692.0f, -800.0f}) {
    TipsPanel* tips = TipsPanel::CreateInstance();
    // The resting height is read before InitMsg, so the expected value does not depend on what the
    // offset changes. Offsets are negative because y grows upward: -400 ends 400 units below rest.
    const float rest = tips->windowDispPosY;
    tips->InitMsg("ヒント", false, offset);
    tips->Show();
    world.Run(kOpening);
    EXPECT_FLOAT_EQ(tips->windowBg->GetNode().Rect().LocalPosition().y, rest + offset);
  }
}

TEST_F(TipsPanelTest, ATimedBalloonIgnoresTapsClosesOnTimeAndThenCallsBack) {
  TipsPanel* tips = TipsPanel::CreateInstance();
  tips->InitMsg("★3秒で消えるヒント", false, -800);
  int calls = 0;
  bool closingAtCallback = false;
  tips->SetTimer(3, [&] {
    ++calls;
    // Instance is tested first, so a balloon already gone gives false instead of a null access.
    closingAtCallback =
        TipsPanel::Instance && TipsPanel::Instance->State() == WindowPanelBase::kState::Hiding;
  });
  tips->Show();
  // The clock stands at 1.3 s here, with the opening over, so a tap that is ignored is ignored
  // because of the timer. The next run of 1.5 s brings it to 2.8 s, just short of the 3 s, and the
  // 0.3 s after that to 3.1 s, just past it.
  world.Run(kOpening + 0.2);
  world.TapBackdrop();
  EXPECT_EQ(tips->State(), WindowPanelBase::kState::Shown) << "taps do not close a timed balloon";
  world.Run(3 - kOpening - 0.4);
  EXPECT_EQ(calls, 0);
  world.Run(0.3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(closingAtCallback) << "the balloon starts closing, then the callback runs";
  world.Run(1);
  EXPECT_EQ(TipsPanel::Instance, nullptr);
  EXPECT_EQ(calls, 1);
}

TEST_F(TipsPanelTest, ABalloonReplacedBeforeItsTimeStillCallsBackAndLeavesTheNewOneAlone) {
  TipsPanel* first = TipsPanel::CreateInstance();
  first->InitMsg("最初のヒント", false, -800);
  int calls = 0;
  first->SetTimer(3, [&] { ++calls; });
  first->Show();
  world.Run(1);
  TipsPanel* second = TipsPanel::CreateInstance();
  second->InitMsg("次のヒント", false, 0);
  second->Show();
  // The first timer is now 3.5 s old and has run out, while the second balloon is 2.5 s old and
  // fully open.
  world.Run(2.5);
  EXPECT_EQ(calls, 1) << "the siege gets its buttons back";
  ASSERT_EQ(TipsPanel::Instance, second);
  EXPECT_EQ(second->State(), WindowPanelBase::kState::Shown)
      << "the timer of the first does not close the second";
}

TEST_F(TipsPanelTest, ClosingPlaysTheClosingSound) {
  TipsPanel* tips = TipsPanel::CreateInstance();
  tips->InitMsg("ヒント", false, 0);
  tips->Show();
  world.Run(kOpening);
  tips->HideAndDestroy();
  // No frame runs after HideAndDestroy, so the sound's node must be made within that call.
  EXPECT_NE(world.Scene().GetNode().FindChild("se_1"), nullptr);
}

}  // namespace
