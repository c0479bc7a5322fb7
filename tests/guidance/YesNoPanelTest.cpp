// The yes/no question: the yes action runs once, only after the window is gone;
// no, the backdrop and a replacement never run it. The offering question brings
// its hint balloon.
#include <gtest/gtest.h>

#include "GuidanceWorld.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "guidance/TipsPanel.h"
#include "guidance/YesNoPanel.h"

namespace {

constexpr double kOpening = 1.1;
// The pauses after a tap are split so that the window still exists when kReaction has passed, and
// is gone after a further kClosing + 0.1.
constexpr double kReaction = 0.45;
constexpr double kClosing = 0.6;

class YesNoPanelTest : public ::testing::Test {
 protected:
  // Opens a question whose yes action counts its runs and notes whether a panel still exists at
  // that moment. The default texts differ from the offering question, so no hint balloon comes
  // with it.
  YesNoPanel* Ask(const char* title = "技サイコロ変化",
                  const char* msg = "お米を10使って技サイコロを変えますか？") {
    YesNoPanel* panel = YesNoPanel::CreateInstance();
    panel->SetText(title, msg);
    panel->SetYesCallback([this] {
      ++yes;
      stillOpenAtYes = YesNoPanel::Instance != nullptr;
    });
    panel->Show();
    return panel;
  }

  GuidanceWorld world;
  int yes = 0;
  // Starts as true so that a yes action that never ran fails the check for false.
  bool stillOpenAtYes = true;
};

TEST_F(YesNoPanelTest, EachWayOfClosingRunsTheYesActionOnlyForYes) {
  struct Case {
    const char* how;
    int yesRuns;
  };
  const Case cases[] = {{"yes", 1}, {"no", 0}, {"backdrop", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The fixture lives through the whole loop, so the count has to start again for each way of
    // closing.
    yes = 0;
    Ask();
    world.Run(kOpening);
    const std::string how = c.how;
    if (how == "backdrop")
      world.TapBackdrop();
    else
      ASSERT_TRUE(world.Driver().Tap("GameCanvas/YesNoPanel/windowBg/" + how + "Button"));
    world.Run(kReaction);
    EXPECT_EQ(yes, 0) << "nothing runs while the window is still there";
    world.Run(kClosing + 0.1);
    EXPECT_FALSE(world.IsOpen("YesNoPanel"));
    EXPECT_EQ(yes, c.yesRuns);
    world.Run(1);
    EXPECT_EQ(yes, c.yesRuns) << "once";
  }
  EXPECT_FALSE(stillOpenAtYes) << "the yes action runs after the window is destroyed";
}

// A question cannot be answered before it can be read: a finger on the yes button
// while the window is still transparent reaches the screen behind instead.
TEST_F(YesNoPanelTest, TheYesButtonTakesNoTapWhileTheWindowCannotBeSeen) {
  YesNoPanel* panel = Ask();
  // The tap goes to a point instead of a named button, so whatever takes input at that place
  // receives it.
  const eng::Vec2 yesButton = panel->GetNode().FindChild("windowBg/yesButton")->Rect().WorldRect().Center();
  world.Run(0.2);
  world.Driver().TapAt(yesButton);
  world.Run(0.1);
  EXPECT_NE(panel->State(), WindowPanelBase::kState::Hiding);
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled()) << "no button reaction began";
  // That makes 0.6 s since Show, well before kOpening has passed: the button already takes taps
  // once the window is in place, not only when the whole opening is over.
  world.Run(0.3);  // in place
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/YesNoPanel/windowBg/yesButton"));
  world.Run(kReaction + kClosing + 0.1);
  EXPECT_EQ(yes, 1);
}

TEST_F(YesNoPanelTest, TheNoButtonClosesAtOnceWithoutAReaction) {
  Ask();
  world.Run(kOpening);
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/YesNoPanel/windowBg/noButton"));
  // No frame has run since the tap. Input still on shows that no reaction began, and the Hiding
  // state shows that closing started within the tap itself.
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
  EXPECT_EQ(YesNoPanel::Instance->State(), WindowPanelBase::kState::Hiding);
}

TEST_F(YesNoPanelTest, ABackdropTapDuringTheYesReactionIsBlockedSoOnlyYesCounts) {
  Ask();
  world.Run(kOpening);
  eng::HeadlessDriver& driver = world.Driver();
  ASSERT_TRUE(driver.Tap("GameCanvas/YesNoPanel/windowBg/yesButton"));
  EXPECT_FALSE(eng::InputDispatcher::Instance().IsEnabled()) << "the reaction holds input";
  // This tap falls inside the reaction, while input is off. If it got through, it would close the
  // window as a "no" and the yes action would be lost.
  driver.TapAt(GuidanceWorld::kBackdropPoint);
  world.Run(kReaction + kClosing + 0.1);
  EXPECT_EQ(yes, 1);
}

TEST_F(YesNoPanelTest, AQuestionReplacedByAnotherNeverRunsItsYesAction) {
  Ask();
  world.Run(kOpening);
  // The new question gets no yes action of its own, so a count above 0 could only come from the
  // replaced one. Two seconds are more than a reaction and a closing take together.
  YesNoPanel::CreateInstance()->Show();
  world.Run(2);
  EXPECT_EQ(yes, 0);
}

TEST_F(YesNoPanelTest, TheOfferingQuestionShowsItsHintBalloonAndClosesItWithItself) {
  // SetText is not called here, so the title remains the offering title that the template carries.
  YesNoPanel* offering = YesNoPanel::CreateInstance();  // the template's own texts
  EXPECT_EQ(offering->titleText->text, YesNoPanel::kOfferingTitle);
  offering->Show();
  world.Run(kOpening);
  ASSERT_NE(TipsPanel::Instance, nullptr);
  EXPECT_EQ(TipsPanel::Instance->bodyText->text, YesNoPanel::kOfferingTip);
  EXPECT_FALSE(TipsPanel::Instance->rootImage->raycastTarget) << "the screen behind is not darkened";
  world.TapBackdrop();
  // After 1.7 s both the window and the balloon it brought have had time to close.
  world.Run(kClosing + kOpening);
  EXPECT_EQ(TipsPanel::Instance, nullptr);
  EXPECT_FALSE(world.IsOpen("YesNoPanel"));

  // The same panel class with another title must not bring the balloon back.
  Ask();
  world.Run(kOpening);
  EXPECT_EQ(TipsPanel::Instance, nullptr) << "other questions bring no balloon";
}

}  // namespace
