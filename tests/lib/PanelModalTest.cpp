// The modal pop-up: scales in over a dimmed backdrop with input off, closes by its
// button or the backdrop, and never leaves input switched off.
#include <gtest/gtest.h>

#include "PanelTestScene.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "hub/GameScene.h"
#include "lib/ModalPanel.h"

namespace {

// Counts finished openings for both modal classes below; the fixture sets it back to 0.
int completed = 0;

// Passes the final class on to ModalPanel, so each modal keeps an Instance of its own while
// sharing this counting hook.
template <class Self>
class CountingModal : public ModalPanel<Self> {
 public:
  void OnCompleteInitAnim() override { ++completed; }
};
class TestModal : public CountingModal<TestModal> {
 public:
  static constexpr std::string_view kClassName = "TestModal";
};
// Differs from TestModal only in its class name and uses the same layout, yet it opens on the
// debug canvas.
class DebugTestModal : public CountingModal<DebugTestModal> {
 public:
  static constexpr std::string_view kClassName = "DebugTestModal";
};

// The root's image is the backdrop and starts fully transparent; the opening dims it. The window
// is the root's first child, which the tests rely on to find it.
constexpr const char* kTemplate = R"({
  "rect": {"anchor": "stretch"}, "image": {"color": "#00000000"},
  "children": [{
    "name": "window", "rect": {"size": [400, 400]}, "image": {},
    "children": [
      {"name": "closeButton_", "rect": {"anchor": "top-right", "size": [64, 64]}, "image": {}, "button": {}},
      {"name": "helpButton_", "rect": {"anchor": "top-left", "size": [64, 64]}, "image": {}, "button": {}}
    ]
  }]})";

class PanelModalTest : public ::testing::Test {
 protected:
  PanelModalTest() {
    completed = 0;
    scene.WriteTemplate("TestModal", kTemplate);
    scene.WriteTemplate("DebugTestModal", kTemplate);
  }
  static bool InputOn() { return eng::InputDispatcher::Instance().IsEnabled(); }

  PanelTestScene scene;
};

TEST_F(PanelModalTest, ItScalesInOverADimmedBackdropWithInputOffThenHandsInputBack) {
  TestModal* modal = TestModal::CreateInstance();
  eng::Node& window = *modal->GetNode().Children().front();
  EXPECT_FALSE(InputOn());
  // No frame has run yet, so the window already starts at scale 0 and is not seen at full size for
  // a moment.
  EXPECT_FLOAT_EQ(window.Rect().localScale.y, 0);
  scene.Run(0.3);
  EXPECT_FLOAT_EQ(window.Rect().localScale.y, 1);
  // An alpha of 0.6 on the scale to 255 is 153, with 1 allowed for rounding.
  EXPECT_NEAR(modal->GetNode().Get<eng::Image>()->color.a, 0.6 * 255, 1);
  EXPECT_FALSE(InputOn()) << "still settling";
  EXPECT_EQ(completed, 0);
  // The clock goes from 0.3 s to 0.9 s. Full size is reached by the first mark, but the hook and
  // the return of input come only by the second.
  scene.Run(0.6);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(InputOn());
}

TEST_F(PanelModalTest, DebugPanelsOpenOnTheDebugCanvasAndASecondCopyLeavesTheFirst) {
  DebugTestModal* debug = DebugTestModal::CreateInstance();
  EXPECT_EQ(debug->GetNode().Parent()->Name(), "DebugCanvas");
  TestModal* first = TestModal::CreateInstance();
  TestModal* second = TestModal::CreateInstance();
  EXPECT_EQ(first->GetNode().Parent()->Name(), "GameCanvas");
  EXPECT_EQ(TestModal::Instance, second);
  // Both copies remain on the canvas, whereas a SimpleInstance panel would have destroyed the
  // first; Instance merely points to the newer one.
  EXPECT_EQ(scene.Canvas().Children().size(), 2u);
}

TEST_F(PanelModalTest, TheCloseButtonAndTheBackdropCloseItUnlessBackdropTapsAreOff) {
  struct Case {
    const char* what;
    bool tapBackdrop;
    bool disableBgClick;
    bool closes;
  };
  const Case cases[] = {{"close button", false, false, true},
                        {"backdrop", true, false, true},
                        {"backdrop with backdrop taps off", true, true, false},
                        {"close button with backdrop taps off", false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestModal* modal = TestModal::CreateInstance();
    // Set after the panel was made, so the flag has to be honoured when the tap comes and not only
    // during creation.
    modal->disableBgClick_ = c.disableBgClick;
    // Input is off while the modal opens, so the tap has to wait until the opening is over.
    scene.Run(1);
    if (c.tapBackdrop)
      scene.Driver().TapAt({375, 60});
    else
      ASSERT_TRUE(scene.Driver().Tap("GameCanvas/TestModal/window/closeButton_"));
    scene.Run(0.3);
    EXPECT_EQ(TestModal::Instance == nullptr, c.closes);
    EXPECT_TRUE(InputOn());
    // The case that leaves the modal open must remove it here, because CreateInstance would not
    // and the next case would start with two.
    if (TestModal::Instance) TestModal::Instance->GetNode().DestroyImmediate();
  }
}

TEST_F(PanelModalTest, AModalDestroyedWhileOpeningGivesInputBack) {
  TestModal::CreateInstance();
  scene.Run(0.1);
  // Destroys the node directly in the middle of the opening, when input is still off and the
  // completion step that would hand it back can no longer run.
  TestModal::Instance->GetNode().Destroy();
  scene.Frames(2);
  EXPECT_TRUE(InputOn());
}

TEST_F(PanelModalTest, HandingInputBackNeverOpensTheSceneControllersClosedGate) {
  // Two parties now hold input off, the scene controller and the modal. Input returns only when
  // both have let go, so the modal's finished opening changes nothing until the controller opens
  // its gate.
  scene.Scene().SetEnabledEventSystem(false);
  TestModal::CreateInstance();
  scene.Run(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(InputOn()) << "a screen still holds the gate";
  scene.Scene().SetEnabledEventSystem(true);
  EXPECT_TRUE(InputOn());
}

}  // namespace
