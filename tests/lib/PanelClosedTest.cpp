// Routines awaiting a panel's closing: they go on the frame after its node is
// destroyed, however it went, and not at all once their own owner is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelTestScene.h"
#include "engine/core/Routine.h"
#include "engine/scene/Node.h"
#include "lib/SimpleInstance.h"
#include "lib/WindowPanel.h"

namespace {

class ClosingWindow : public WindowPanel<ClosingWindow> {
 public:
  // The name selects the template and also labels the completion, which the scheduler's dump lists
  // as "ClosingWindow.Closed".
  static constexpr std::string_view kClassName = "ClosingWindow";
};

class ClosingScreen : public SimpleInstance<ClosingScreen> {
 public:
  static constexpr std::string_view kClassName = "ClosingScreen";
};

constexpr const char* kWindowTemplate = R"({
  "rect": {"anchor": "stretch"}, "group": {}, "image": {"color": "#00000080"},
  "children": [{"name": "windowBg", "rect": {"pos": [0, 100], "size": [400, 300]}, "group": {}, "image": {}}]})";
constexpr const char* kScreenTemplate = R"({"rect": {"anchor": "stretch"}})";
constexpr double kOpening = 1.1;
constexpr double kClosing = 0.6;

using Journal = std::vector<std::string>;

// The completion and the name are taken by value because a coroutine copies its parameters into
// its own frame; references could dangle once the caller's statement ends. The journal is only
// pointed to and must outlive the routine.
eng::Routine AwaitClosed(eng::Completion<> closed, Journal* journal, std::string name) {
  co_await closed;
  journal->push_back(name + " closed");
}

class PanelClosedTest : public ::testing::Test {
 protected:
  PanelClosedTest() {
    scene.WriteTemplate("ClosingWindow", kWindowTemplate);
    scene.WriteTemplate("ClosingScreen", kScreenTemplate);
  }
  // A routine on a node of its own, as a scene controller's flow would be.
  eng::Node& Waiter() { return *scene.Canvas().CreateChild("waiter"); }

  PanelTestScene scene;
  Journal journal;
};

TEST_F(PanelClosedTest, AWindowClosedByATapResumesTheFrameAfterItsNodeIsGone) {
  ClosingWindow* window = ClosingWindow::CreateInstance();
  window->Show();
  Waiter().StartRoutine(AwaitClosed(window->Closed(), &journal, "window"));
  EXPECT_NE(eng::Scheduler::Instance().DebugDump().find("Completion ClosingWindow.Closed"),
            std::string::npos);
  scene.Run(kOpening);
  // The point lies outside windowBg, so the tap lands on the backdrop and closes the window.
  scene.Driver().TapAt({375, 60});
  // After 0.5 s of the closing the window still exists, so the routine may not have gone on yet.
  scene.Run(kClosing - 0.1);
  EXPECT_TRUE(journal.empty());
  int frames = 0;
  // Steps one frame at a time to stop on the very frame in which Instance becomes null. The limit
  // of 60 ends the test if the window never goes.
  while (ClosingWindow::Instance) {
    scene.Frames(1);
    ++frames;
    ASSERT_LT(frames, 60) << "the window never closed";
  }
  EXPECT_TRUE(journal.empty()) << "destroyed at the end of the frame, after the routines ran";
  scene.Frames(1);
  EXPECT_EQ(journal, (Journal{"window closed"}));
}

TEST_F(PanelClosedTest, EveryWayOfGoingCompletesTheClosing) {
  struct Case {
    const char* how;
  };
  for (const Case c : {Case{"Destroy"}, Case{"replaced"}, Case{"parent destroyed"}}) {
    SCOPED_TRACE(c.how);
    journal.clear();
    // The screen gets a parent of its own, so that destroying the parent can be tried without
    // touching the canvas or the waiter.
    eng::Node& holder = *scene.Canvas().CreateChild("holder");
    ClosingScreen* screen = ClosingScreen::CreateInstance(&holder);
    Waiter().StartRoutine(AwaitClosed(screen->Closed(), &journal, "screen"));
    const std::string how = c.how;
    if (how == "Destroy") screen->Destroy();
    if (how == "replaced") ClosingScreen::CreateInstance(&holder);
    if (how == "parent destroyed") holder.Destroy();
    // The first frame ends with the node's destruction, the second lets the waiting routine run.
    scene.Frames(2);
    EXPECT_EQ(journal, (Journal{"screen closed"}));
    // After a replacement the new screen still lives under the holder, so removing the holder
    // clears it away before the next case.
    if (how != "parent destroyed") holder.Destroy();
    scene.Frames(1);
  }
}

TEST_F(PanelClosedTest, AwaitingAPanelAlreadyGoneGoesOnAtOnce) {
  // The completion is held past the panel's own life and remembers that it was completed.
  eng::Completion<> closed = ClosingScreen::CreateInstance()->Closed();
  ClosingScreen::Instance->Destroy();
  scene.Frames(1);
  Waiter().StartRoutine(AwaitClosed(closed, &journal, "screen"));
  // No frame has run since StartRoutine: awaiting a finished completion does not suspend, so the
  // entry is written inside that call.
  EXPECT_EQ(journal, (Journal{"screen closed"}));
}

TEST_F(PanelClosedTest, AWaiterDestroyedFirstNeverResumes) {
  ClosingScreen* screen = ClosingScreen::CreateInstance();
  eng::Node& waiter = Waiter();
  waiter.StartRoutine(AwaitClosed(screen->Closed(), &journal, "screen"));
  // The waiter goes first, one frame before the screen, so the closing completes when no routine
  // is left to resume.
  scene.Frames(1);
  waiter.Destroy();
  scene.Frames(1);
  screen->Destroy();
  scene.Frames(3);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
