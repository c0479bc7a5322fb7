// The openers routines await: a notice, a question with its answer, a tutorial.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GuidanceWorld.h"
#include "engine/core/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "guidance/HelpPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/YesNoPanel.h"
#include "hub/GameScene.h"

namespace {

constexpr double kOpening = 1.1;
// Time for the pressed button's reaction, which comes before the window starts to close.
constexpr double kReaction = 0.45;
constexpr double kClosing = 0.6;

// Waits for the notice to be closed before it asks the question. The results are written through
// pointers after the routine has been suspended, so what they point to must outlive it.
eng::Routine NoticeThenQuestion(eng::Node* canvas, std::optional<bool>* answer, bool* noticeGone) {
  co_await NoticePanel::Open(canvas, "機能解放", "献上が解放されました！", 19);
  *noticeGone = true;
  *answer = co_await YesNoPanel::Ask(canvas, "献上", "お米を献上しますか？");
}

class PanelOpenersTest : public ::testing::Test {
 protected:
  void Start() {
    world.Canvas().StartRoutine(NoticeThenQuestion(&world.Canvas(), &answer, &noticeGone), "test.Openers");
  }
  GuidanceWorld world;
  // Empty means not answered yet, which keeps a pending question apart from a "no".
  std::optional<bool> answer;
  bool noticeGone = false;
};

TEST_F(PanelOpenersTest, ARoutineReadsANoticeThenTheAnswerToAQuestion) {
  struct Case {
    const char* tap;
    bool yes;
  };
  for (const Case c : {Case{"yesButton", true}, Case{"noButton", false}}) {
    SCOPED_TRACE(c.tap);
    // Both rounds use the same fixture, so the results of the first are cleared before the routine
    // starts again.
    answer.reset();
    noticeGone = false;
    Start();
    world.Run(kOpening);
    EXPECT_TRUE(world.IsOpen("NoticePanel"));
    EXPECT_EQ(NoticePanel::Instance->titleText->text, "機能解放");
    world.TapBackdrop();
    // The extra 0.1 s gives the routine time to resume after the notice has gone and to open the
    // question.
    world.Run(kClosing + 0.1);
    EXPECT_TRUE(noticeGone);
    ASSERT_TRUE(world.IsOpen("YesNoPanel"));
    world.Run(kOpening);
    ASSERT_TRUE(world.Driver().Tap("GameCanvas/YesNoPanel/windowBg/" + std::string(c.tap)));
    world.Run(kReaction + kClosing + 0.1);
    // An empty optional equals neither true nor false, so this fails for an unanswered question in
    // the "no" round too.
    EXPECT_EQ(answer, c.yes);
  }
}

TEST_F(PanelOpenersTest, AQuestionReplacedByAnotherAnswersNo) {
  Start();
  world.Run(kOpening);
  world.TapBackdrop();
  world.Run(kClosing + 0.1);
  ASSERT_TRUE(world.IsOpen("YesNoPanel"));
  // Making a new question removes the open one. The routine waiting on the old one must still
  // resume, and it gets false.
  YesNoPanel::CreateInstance();
  world.Run(0.1);
  EXPECT_EQ(answer, false);
}

eng::Routine Tutorial(eng::Node* canvas, bool* gone) {
  co_await HelpPanel::OpenTutorial(canvas, 200);
  *gone = true;
}

TEST_F(PanelOpenersTest, ATutorialIsAwaitedToItsLastPage) {
  bool gone = false;
  world.Canvas().StartRoutine(Tutorial(&world.Canvas(), &gone), "test.Tutorial");
  // No frame has run yet: starting the routine carries it to its first wait, so the tutorial
  // window already exists.
  ASSERT_NE(HelpPanel::Instance, nullptr);
  EXPECT_EQ(HelpPanel::Instance->tutorialId, 200);
  world.Run(kOpening);
  // Goes to the end without turning pages; the routine resumes once the window has closed, and the
  // tutorial counts as finished.
  HelpPanel::Instance->Skip();
  world.Run(2);
  EXPECT_FALSE(world.IsOpen("HelpPanel"));
  EXPECT_TRUE(gone);
  EXPECT_TRUE(world.Scene().Record().IsFinishedTutorial(200));
}

}  // namespace
