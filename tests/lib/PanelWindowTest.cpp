// The window panel's show and hide sequences, its tap rule and its replacement,
// on a window of the tests' own.
#include <gtest/gtest.h>

#include <vector>

#include "PanelTestScene.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "lib/WindowPanel.h"

namespace {

// What the window under test reported. It lives outside the window because many checks are made
// after the window is destroyed, when its own members can no longer be read.
struct Hooks {
  int finished = 0;
  int hidden = 0;
  int destroyed = 0;
  int shownCallback = 0;
  std::vector<std::string> order;
};
Hooks hooks;

class TestWindow : public WindowPanel<TestWindow> {
 public:
  static constexpr std::string_view kClassName = "TestWindow";
  // The base class still gets its turn first; the count then tells a test that this window is
  // really gone, even when another has taken its place in Instance.
  void OnDestroyed() override {
    WindowPanel::OnDestroyed();
    ++hooks.destroyed;
  }

 protected:
  void OnFinishedShowWindow() override {
    ++hooks.finished;
    hooks.order.push_back("finished");
  }
  void OnHideWindow() override { ++hooks.hidden; }
};

// The resting height of 100 is the number the position checks build on: the window enters at 100 +
// 128 = 228 and leaves to 100 - 128 = -28.
constexpr const char* kTemplate = R"({
  "rect": {"anchor": "stretch"}, "group": {}, "image": {"color": "#00000080"},
  "children": [{
    "name": "windowBg", "rect": {"pos": [0, 100], "size": [400, 300]}, "group": {}, "image": {},
    "children": [{"name": "label", "rect": {"size": [200, 60]}, "text": {"text": "本文"}}]
  }]})";

// A point outside windowBg, so a tap here meets only the backdrop.
constexpr eng::Vec2 kBackdrop{375, 60};
// The show takes about 0.25 s of backdrop fade, 0.25 s of drop and 0.5 s of settle, 1.0 s
// together; the extra 0.1 s makes sure that it is over.
constexpr double kOpening = 1.1;
constexpr double kClosing = 0.6;

class PanelWindowTest : public ::testing::Test {
 protected:
  PanelWindowTest() {
    // The counters are global, so what an earlier test left in them must be cleared before this
    // one opens a window.
    hooks = {};
    scene.WriteTemplate("TestWindow", kTemplate);
  }
  TestWindow* Open() {
    TestWindow* window = TestWindow::CreateInstance();
    window->Show([] {
      ++hooks.shownCallback;
      hooks.order.push_back("callback");
    });
    return window;
  }
  static float WindowY(TestWindow* w) { return w->windowBg->GetNode().Rect().LocalPosition().y; }
  // Aims at where the window is at this moment, so it also hits one that is still sliding.
  // Instance must not be null here.
  void TapWindow() {
    scene.Driver().TapAt(TestWindow::Instance->windowBg->GetNode().Rect().WorldRect().Center());
  }

  PanelTestScene scene;
};

TEST_F(PanelWindowTest, InitMakesBothTransparentAndTakesTheRestingPlaceFromTheTemplate) {
  TestWindow* window = TestWindow::CreateInstance();
  EXPECT_FLOAT_EQ(window->rootCanvasGroup->alpha, 0);
  EXPECT_FLOAT_EQ(window->windowBg->alpha, 0);
  EXPECT_FLOAT_EQ(window->windowInPosY, 228);
  EXPECT_FLOAT_EQ(window->windowDispPosY, 100);
  EXPECT_FLOAT_EQ(window->windowOutPosY, -28);
  EXPECT_EQ(window->State(), WindowPanelBase::kState::Created);
  EXPECT_EQ(window->GetNode().Name(), "TestWindow");
  EXPECT_EQ(window->GetNode().Parent(), &scene.Canvas());
}

// Frame by frame: the backdrop fades in first, then the window drops 128 units into
// place while fading in; taps count from then on, and after a settle of 0.5 s the
// show is over.
TEST_F(PanelWindowTest, TheShowSequenceRunsItsThreeStepsInOrder) {
  TestWindow* window = Open();
  // -1 stands for "not seen yet"; times start at 0, so it can't be mistaken for one, and each
  // moment is recorded only the first time.
  double backdropDone = -1, windowPlaced = -1, windowDone = -1, tapsOpen = -1, shown = -1;
  float firstY = 0;
  for (double t = 0; t < 1.5; t += eng::HeadlessDriver::kStep) {
    scene.Frames(1);
    const float rootAlpha = window->rootCanvasGroup->alpha;
    const float y = WindowY(window);
    if (backdropDone < 0 && rootAlpha >= 1) backdropDone = t;
    // Until its drop begins the window stays at the template's y of 100, so the first other value
    // marks the jump to the entry position.
    if (windowPlaced < 0 && y != 100) {
      windowPlaced = t;
      firstY = y;
      EXPECT_GE(rootAlpha, 1) << "the window waits for the backdrop";
    }
    // y is 100 before the drop as well as after it, so the window must have been seen elsewhere
    // before a y of 100 counts as arrival.
    if (windowDone < 0 && windowPlaced >= 0 && y == 100 && window->windowBg->alpha >= 1) windowDone = t;
    if (tapsOpen < 0 && window->isEnabledPointerClick) tapsOpen = t;
    if (shown < 0 && window->State() == WindowPanelBase::kState::Shown) shown = t;
  }
  EXPECT_NEAR(backdropDone, 0.25, 0.05);
  EXPECT_NEAR(firstY, 228, 10) << "enters 128 units above its resting place";
  EXPECT_NEAR(windowDone, 0.5, 0.07);
  EXPECT_NEAR(tapsOpen, windowDone, 0.02) << "taps count as soon as the window is seen whole";
  EXPECT_NEAR(shown, 1.0, 0.1);
  EXPECT_EQ(window->State(), WindowPanelBase::kState::Shown);
  EXPECT_EQ(hooks.order, (std::vector<std::string>{"finished", "callback"}));
}

TEST_F(PanelWindowTest, AnOffsetMovesWhereTheWindowEntersRestsAndLeaves) {
  TestWindow* window = TestWindow::CreateInstance();
  window->SetWindowBgPosOfsY(-400);
  // The offset shifts all three heights alike: rest 100 - 400 = -300, entry -300 + 128 = -172,
  // exit -300 - 128 = -428.
  EXPECT_FLOAT_EQ(window->windowInPosY, 100 - 272);
  EXPECT_FLOAT_EQ(window->windowDispPosY, 100 - 400);
  EXPECT_FLOAT_EQ(window->windowOutPosY, 100 - 528);
  window->Show();
  scene.Run(kOpening);
  EXPECT_FLOAT_EQ(WindowY(window), -300);
  window->HideAndDestroy();
  scene.Run(0.3);
  EXPECT_FLOAT_EQ(WindowY(window), -428) << "leaves a further 128 units down";
}

TEST_F(PanelWindowTest, TheHideSequenceDropsTheWindowFadesTheBackdropAndDestroys) {
  TestWindow* window = Open();
  scene.Run(kOpening);
  window->HideAndDestroy();
  EXPECT_EQ(hooks.hidden, 1) << "OnHideWindow runs at the start";
  // Checked without running a frame: input is shut off within the HideAndDestroy call itself, not
  // when the animation starts to move.
  EXPECT_FALSE(window->isEnabledPointerClick);
  EXPECT_FALSE(window->rootCanvasGroup->interactable);
  window->HideAndDestroy();
  scene.Run(0.3);
  EXPECT_FLOAT_EQ(WindowY(window), -28);
  EXPECT_FLOAT_EQ(window->windowBg->alpha, 0);
  EXPECT_GT(window->rootCanvasGroup->alpha, 0) << "the backdrop goes after the window";
  scene.Run(0.3);
  EXPECT_EQ(TestWindow::Instance, nullptr);
  EXPECT_EQ(hooks.hidden, 1) << "a second HideAndDestroy does nothing";
  EXPECT_EQ(hooks.destroyed, 1);
}

// The tap rule: nothing while the window comes in or goes; once it is in place, the
// backdrop proceeds, and the window itself only with proceed-by-window-click.
TEST_F(PanelWindowTest, TapsProceedOnlyOnceShownAndOnlyWhereTheRuleAllows) {
  struct Case {
    const char* what;
    double after;
    bool onWindow;
    bool proceedByWindow;
    bool closes;
  };
  // The times fall into the phases of the show: 0.1 in the backdrop fade (to 0.25), 0.4 in the
  // drop (to 0.5), 0.6 in the settle (to 1.0), and kOpening after it.
  const Case cases[] = {
      {"backdrop while the backdrop fades in", 0.1, false, false, false},
      {"backdrop while the window slides in", 0.4, false, false, false},
      {"backdrop during the settle", 0.6, false, false, true},
      {"window during the settle", 0.6, true, false, false},
      {"window during the settle, proceed by window", 0.6, true, true, true},
      {"backdrop once shown", kOpening, false, false, true},
      {"window once shown", kOpening, true, false, false},
      {"window once shown, proceed by window", kOpening, true, true, true},
      {"backdrop once shown, proceed by window", kOpening, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hooks = {};
    TestWindow* window = TestWindow::CreateInstance();
    if (c.proceedByWindow) window->SetProceedByWindowClick();
    window->Show();
    scene.Run(c.after);
    if (c.onWindow)
      TapWindow();
    else
      scene.Driver().TapAt(kBackdrop);
    // Closing is judged by OnHideWindow, which runs as the hide begins, so there is no need to
    // wait for the window to disappear.
    EXPECT_EQ(hooks.hidden, c.closes ? 1 : 0);
    // Removes the window at once, whether it is open or already closing, so that the next case
    // starts without one.
    TestWindow::Instance->GetNode().DestroyImmediate();
  }
}

// A tap during the settle ends the show first: whoever waits for it hears of it
// before the window goes, once; and a show callback that closes the window itself
// is not followed by a second close.
TEST_F(PanelWindowTest, ATapDuringTheSettleEndsTheShowThenProceeds) {
  Open();
  scene.Run(0.6);
  scene.Driver().TapAt(kBackdrop);
  EXPECT_EQ(hooks.order, (std::vector<std::string>{"finished", "callback"}));
  EXPECT_EQ(hooks.hidden, 1);
  // Longer than the rest of the settle and the hide together, so a show sequence that went on
  // after the tap would have called the callback a second time by now.
  scene.Run(kOpening);
  EXPECT_EQ(hooks.shownCallback, 1);
  EXPECT_EQ(TestWindow::Instance, nullptr);

  hooks = {};
  TestWindow* window = TestWindow::CreateInstance();
  // The tap ends the show, the callback closes the window, and only then comes the tap's own turn
  // to proceed; hidden must still be 1.
  window->Show([window] { window->HideAndDestroy(); });
  scene.Run(0.6);
  scene.Driver().TapAt(kBackdrop);
  EXPECT_EQ(hooks.hidden, 1);
  scene.Run(kClosing);

  hooks = {};
  window = TestWindow::CreateInstance();
  // Here the tapped window is destroyed while its tap is still being handled. Neither it nor its
  // replacement may then be told to hide, hence destroyed 1 and hidden 0.
  window->Show([] { TestWindow::CreateInstance(); });  // replaced from its own callback
  scene.Run(0.6);
  scene.Driver().TapAt(kBackdrop);
  EXPECT_EQ(hooks.destroyed, 1);
  EXPECT_EQ(hooks.hidden, 0);
  ASSERT_NE(TestWindow::Instance, nullptr);
  TestWindow::Instance->GetNode().DestroyImmediate();
}

// A window covers the screen from the moment it opens: a quick tap while its
// backdrop is still transparent never presses the button beneath (a notice over
// the map menu let the tap through to the attack command).
TEST_F(PanelWindowTest, ATapBeforeTheWindowCanBeSeenNeverReachesWhatItCovers) {
  eng::Node* beneath = scene.Canvas().CreateChild("beneath");
  // The button fills the canvas, so the same tap point hits it whenever nothing lies above; the
  // last check proves that it was reachable all along.
  beneath->Rect().StretchToParent();
  beneath->AddComponent<eng::Image>();
  int pressed = 0;
  beneath->AddComponent<eng::Button>()->AddListener([&pressed] { ++pressed; });
  TestWindow* window = TestWindow::CreateInstance();  // not shown yet: still transparent
  scene.Driver().TapAt(kBackdrop);
  EXPECT_EQ(pressed, 0) << "a window not yet shown";
  window->Show();
  scene.Driver().TapAt(kBackdrop);
  EXPECT_EQ(pressed, 0) << "a window fading in";
  EXPECT_EQ(hooks.hidden, 0) << "a window still opening does not close";
  window->GetNode().DestroyImmediate();
  scene.Driver().TapAt(kBackdrop);
  EXPECT_EQ(pressed, 1) << "with the window gone the button takes the tap";
}

TEST_F(PanelWindowTest, TapsWhileClosingDoNothing) {
  TestWindow* window = Open();
  scene.Run(kOpening);
  // With this rule on, a tap on the window would count if it were open, so the third tap is
  // ignored only because the window is closing.
  window->SetProceedByWindowClick();
  scene.Driver().TapAt(kBackdrop);
  scene.Driver().TapAt(kBackdrop);
  TapWindow();
  EXPECT_EQ(hooks.hidden, 1);
}

// A replaced window goes straight to destroyed from any state: its destruction
// hook runs at once, its OnHideWindow and its Show callback never.
TEST_F(PanelWindowTest, CreatingAgainReplacesTheWindowAtOnceInEveryState) {
  // The number is the seconds to run after Show. Two values are markers instead: -1 never calls
  // Show, and -2 opens the window fully and then stops 0.1 s into its hide.
  const std::pair<const char*, double> states[] = {
      {"created", -1}, {"showing", 0.3}, {"shown", kOpening}, {"hiding", -2}};
  for (const auto& [state, after] : states) {
    SCOPED_TRACE(state);
    hooks = {};
    TestWindow* first = TestWindow::CreateInstance();
    if (after != -1) first->Show([] { ++hooks.shownCallback; });
    if (after > 0) scene.Run(after);
    if (after == -2) {
      scene.Run(kOpening);
      first->HideAndDestroy();
      scene.Run(0.1);
    }
    // Reaching the "shown" and "hiding" states has already raised these counters; from here on
    // they count only what the replacement causes. destroyed is kept, since it must go from 0 to
    // 1.
    hooks.hidden = 0;
    hooks.shownCallback = 0;
    TestWindow* second = TestWindow::CreateInstance();
    EXPECT_EQ(hooks.destroyed, 1) << "the first is gone before CreateInstance returns";
    EXPECT_EQ(TestWindow::Instance, second);
    // Gives any sequence left over from the first window time to finish, so that a late callback
    // would show up in the counters.
    scene.Run(kOpening);
    EXPECT_EQ(hooks.hidden, 0);
    EXPECT_EQ(hooks.shownCallback, 0);
    EXPECT_EQ(scene.Canvas().Children().size(), 1u);
    second->GetNode().DestroyImmediate();
  }
}

TEST_F(PanelWindowTest, AWindowClosedWhileOpeningLeavesFromWhereItIsAndNeverSettles) {
  TestWindow* window = Open();
  // 0.4 s lies inside the drop, which runs from about 0.25 to 0.5 s, so the window is still
  // somewhere between 228 and 100.
  scene.Run(0.4);
  const float y = WindowY(window);
  EXPECT_GT(y, 100);
  window->HideAndDestroy();
  scene.Frames(2);
  EXPECT_LT(WindowY(window), y) << "always moving down";
  scene.Run(kOpening);
  EXPECT_EQ(TestWindow::Instance, nullptr);
  EXPECT_EQ(hooks.finished, 0);
  EXPECT_EQ(hooks.shownCallback, 0);
}

TEST_F(PanelWindowTest, AShowOfAWindowAlreadyShowingIsIgnored) {
  TestWindow* window = Open();
  scene.Run(0.3);
  // Both callbacks raise the same counter, so a total of 1 shows that the second was neither added
  // to the first nor given a show of its own.
  window->Show([] { ++hooks.shownCallback; });
  scene.Run(kOpening);
  EXPECT_EQ(hooks.finished, 1);
  EXPECT_EQ(hooks.shownCallback, 1);
}

}  // namespace
