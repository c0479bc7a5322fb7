/*
 * Checks how pointer events become presses, clicks, drags and wheel scrolls, and how input blocks
 * switch them off. Tests feed raw pointer events to the dispatcher and run scene frames between
 * them, then look at a click counter on the button and at the names recorded by a catcher on the
 * surrounding panel. A tap the button does not take bubbles up to that catcher, so an empty record
 * means the tap was taken or dropped. DragTest adds a scrolling list to the same window and moves
 * the button into it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Text.h"

namespace eng::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What a window panel does with taps that no button took: note the node hit.
class TapCatcher : public Component {
 public:
  // Records the node that was hit, which may be a descendant of the catcher's own node, and
  // returns true to claim the click.
  bool OnPointerClick(PointerEvent& e) override {
    hits.push_back(e.hit ? e.hit->Name() : "");
    return true;
  }
  std::vector<std::string> hits;
};

// panel: full-screen backdrop with the tap handler; window: 400 x 400 in the
// middle with a tappable message; ok: a button in the window's lower half.
class InputDispatcherTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    panel = canvas->CreateChild("panel");
    panel->Rect().StretchToParent();
    panel->AddComponent<Image>()->color = {0, 0, 0, 128};
    catcher = panel->AddComponent<TapCatcher>();
    window = Box(panel, "window", center, {400, 400});
    window->AddComponent<Image>();
    Node* message = Box(window, "message", center + Vec2{0, 100}, {300, 80});
    // The message takes taps itself, so a tap on it has to bubble through the window to reach the
    // panel.
    message->AddComponent<Text>()->raycastTarget = true;
    ok = Box(window, "ok", okAt, {160, 80});
    ok->AddComponent<Image>();
    button = ok->AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
  }

  // Press and release arrive within one frame here; Press, MoveTo and Release below each run a
  // frame of their own.
  void Tap(Vec2 p) {
    Input().PointerDown(0, p);
    Input().PointerUp(0, p);
    RunSceneFrame();
  }
  void Press(Vec2 p, int id = 0) {
    Input().PointerDown(id, p);
    RunSceneFrame();
  }
  void MoveTo(Vec2 p, int id = 0) {
    Input().PointerMove(id, p);
    RunSceneFrame();
  }
  void Release(Vec2 p, int id = 0) {
    Input().PointerUp(id, p);
    RunSceneFrame();
  }

  const Vec2 center{375, 667};
  // The button covers x 295 to 455 and y 527 to 607, well inside the window; `backdrop` lies
  // outside the window, on the panel alone.
  const Vec2 okAt = center + Vec2{0, -100};
  const Vec2 backdrop{50, 50};
  Node *panel, *window, *ok;
  TapCatcher* catcher;
  Button* button;
  int clicks = 0;
};

TEST_F(InputDispatcherTest, ButtonsTakeTheirOwnTapsTheRestBubblesToThePanel) {
  Tap(okAt);
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(catcher->hits, IsEmpty());

  Tap(backdrop);
  Tap(center);
  Tap(center + Vec2{0, 100});
  EXPECT_THAT(catcher->hits, ElementsAre("panel", "window", "message"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputDispatcherTest, ClickNeedsTheReleaseOnTheSameHandler) {
  Press(okAt);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(button->CurrentTint(), button->pressedTint);
  // The centre is 100 above the button's middle, and the button reaches only 40 up.
  Release(center);  // slid off the button onto the window
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(button->CurrentTint(), Color::White());
  EXPECT_EQ(clicks, 0);
  EXPECT_THAT(catcher->hits, IsEmpty()) << "the button had the press: nobody else clicks";

  Press(okAt);
  // 70 and 30 are within the button's half size of 80 by 40.
  Release(okAt + Vec2{70, 30});  // still on the button
  EXPECT_EQ(clicks, 1);

  Press(center);
  Release(backdrop);  // window to backdrop: both are in the panel
  // The same handler, the panel's catcher, gets both press and release, so it is a click, and the
  // node it reports is the one pressed, not the one released on.
  EXPECT_THAT(catcher->hits, ElementsAre("window"));
}

TEST_F(InputDispatcherTest, ButtonsThatCannotBeUsedStillSwallowTheirTaps) {
  struct Case {
    const char* what;
    std::function<void()> disable;
  };
  // The lambdas capture `this` and read `button` and `window` when called, so they act on the
  // nodes rebuilt by SetUp in the loop.
  const Case cases[] = {
      {"not interactable", [this] { button->interactable = false; }},
      {"in a group that is not", [this] { window->AddComponent<OpacityGroup>()->interactable = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.disable();
    Tap(okAt);
    EXPECT_EQ(clicks, 0);
    // The disabled button still swallows the tap; otherwise a tap on it would reach the panel
    // behind.
    EXPECT_THAT(catcher->hits, IsEmpty());
    EXPECT_EQ(button->CurrentTint(), button->disabledTint);
    Press(okAt);
    EXPECT_FALSE(button->IsPressed());
    Release(okAt);
  }
}

TEST_F(InputDispatcherTest, ABlockDropsPressesAndCancelsTheOneUnderway) {
  InputBlock block = Input().Block();
  Tap(okAt);
  Tap(backdrop);
  EXPECT_EQ(clicks, 0);
  EXPECT_THAT(catcher->hits, IsEmpty());

  block.Release();
  Tap(okAt);
  EXPECT_EQ(clicks, 1);

  Press(okAt);
  block = Input().Block();
  // No frame has run since Block, so the press is cancelled inside that call.
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FALSE(Input().IsPressing());
  block.Release();
  Release(okAt);  // the press was cancelled: its release is nobody's
  EXPECT_EQ(clicks, 1);

  // A press made while off is not followed once on again.
  block = Input().Block();
  // The button is still under the pointer at the release, but the press was dropped and so there
  // is nothing to complete.
  Press(okAt);
  block.Release();
  Release(okAt);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputDispatcherTest, InputIsOffWhileAnyBlockLives) {
  InputBlock first = Input().Block();
  {
    InputBlock second = Input().Block();
    EXPECT_EQ(Input().NbBlocks(), 2);
    first.Release();
    first.Release();  // a second release gives nothing back twice
    EXPECT_FALSE(Input().IsEnabled());
    // Moving hands over the hold without adding to the count: two blocks less the released `first`
    // leave one, now owned by `moved` until the scope ends.
    InputBlock moved = std::move(second);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(Input().NbBlocks(), 1);
  }
  EXPECT_TRUE(Input().IsEnabled()) << "the block went with its owner";
  InputBlock held = Input().Block();
  held = InputBlock();  // replacing a block releases it
  EXPECT_TRUE(Input().IsEnabled());
}

TEST_F(InputDispatcherTest, OnlyTheFirstPointerIsFollowed) {
  Press(okAt, 0);
  // Pointer 1 goes down while pointer 0 is still held, so its press, move and release are all
  // ignored and do not disturb the first press.
  Press(backdrop, 1);
  Release(backdrop, 1);
  EXPECT_THAT(catcher->hits, IsEmpty());
  MoveTo(center, 1);
  Release(okAt, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputDispatcherTest, HandlersMayCloseTheGateOrDestroyWhatWasTapped) {
  // Declared outside the listener so that the block outlives the click and input is still off when
  // it is checked.
  InputBlock block;
  button->AddListener([&block] { block = InputDispatcher::Instance().Block(); });
  Tap(okAt);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Input().IsEnabled());
  EXPECT_FALSE(Input().IsPressing());
  block.Release();

  // A panel closing itself at once from its own button, then the whole scene rebuilt.
  button->RemoveAllListeners();
  // This destroys the button while its own listener is running, so neither the button nor the
  // dispatcher may touch it afterwards. From here on `panel`, `ok`, `button` and `catcher` dangle,
  // and the test goes on with `canvas` alone.
  button->AddListener([this] { panel->DestroyImmediate(); });
  Tap(okAt);
  EXPECT_EQ(TheScene().Find("Canvas/panel"), nullptr);

  Node* other = Box(canvas, "other", center, {100, 100});
  other->AddComponent<Image>();
  other->AddComponent<Button>()->AddListener(
      [] { Scene::Current().Reload([](Scene& s) { s.Root().CreateChild("fresh"); }); });
  // The listener replaces the whole scene in answer to this tap, taking `canvas` and `other` with
  // it.
  Tap(center);
  EXPECT_NE(TheScene().Find("fresh"), nullptr);
  EXPECT_EQ(TheScene().Find("Canvas"), nullptr);
}

TEST_F(InputDispatcherTest, APressOnANodeDestroyedBeforeTheReleaseClicksNothing) {
  Press(okAt);
  ok->Destroy();
  RunSceneFrame();
  // The window now lies under the pointer, but the press belonged to the destroyed button and does
  // not pass to the panel's catcher.
  Release(okAt);
  EXPECT_EQ(clicks, 0);
  EXPECT_THAT(catcher->hits, IsEmpty());
}

// A list of 10 rows of 100 in a 300-high viewport, the ok button on its first row.
class DragTest : public InputDispatcherTest {
 protected:
  void SetUp() override {
    InputDispatcherTest::SetUp();
    list = Box(window, "list", center, {300, 300});
    // An invisible image still gives the list a surface to be hit, which the wheel needs between
    // the rows.
    list->AddComponent<Image>()->color = Color::Clear();
    scroll = list->AddComponent<ScrollView>();
    scroll->viewportName = "";
    content = list->CreateChild("Content");
    // Anchored and pivoted at the top, the content rests at y 0 and its y grows as the list
    // scrolls down. 1000 units in a viewport of 300 leave 700 to scroll.
    content->Rect().anchorMin = {0, 1};
    content->Rect().anchorMax = {1, 1};
    content->Rect().pivot = {0.5f, 1};
    content->Rect().sizeDelta = {0, 1000};
    // The button keeps its place on the canvas under the new parent, so okAt still points at it.
    ok->SetParent(content, true);
  }
  float ContentY() const { return content->Rect().anchoredPosition.y; }

  Node *list, *content;
  ScrollView* scroll;
};

TEST_F(DragTest, ADragGoesToTheScrollViewAndCancelsTheClick) {
  Press(okAt);
  MoveTo(okAt + Vec2{0, 5});  // within the threshold: still a tap
  EXPECT_TRUE(button->IsPressed());
  EXPECT_FALSE(Input().IsDragging());
  MoveTo(okAt + Vec2{0, 20});  // past it: a drag starts here
  EXPECT_TRUE(Input().IsDragging());
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FLOAT_EQ(ContentY(), 0);
  MoveTo(okAt + Vec2{0, 80});
  // Scrolling is measured from where the drag began, not from the press: 80 - 20 = 60.
  EXPECT_FLOAT_EQ(ContentY(), 60);
  Release(okAt + Vec2{0, 80});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->IsDragging());

  // The content has moved up by 60 and carried the button along.
  Press(okAt + Vec2{0, 60});
  MoveTo(okAt + Vec2{0, 65});
  Release(okAt + Vec2{0, 65});
  EXPECT_EQ(clicks, 1) << "a small slip is still a tap";
}

TEST_F(DragTest, WithoutAScrollViewAMovedTapStillClicks) {
  // Out of the list, the button has no scroll view above it to claim the drag, so the same kind of
  // move stays a tap as long as the release is still on the button.
  ok->SetParent(window, true);
  Press(okAt);
  MoveTo(okAt + Vec2{60, 30});
  Release(okAt + Vec2{60, 30});
  EXPECT_EQ(clicks, 1);
}

TEST_F(DragTest, TheWheelScrollsTheListUnderThePointer) {
  Input().Wheel(center, {0, -1});  // a notch towards the user: further down the list
  RunSceneFrame();
  EXPECT_FLOAT_EQ(ContentY(), 50);
  scroll->scrollSensitivity = 0.5f;
  Input().Wheel(center, {0, -1});
  RunSceneFrame();
  // One notch moves 50 at the default sensitivity and 25 at 0.5, so 50 + 25 = 75.
  EXPECT_FLOAT_EQ(ContentY(), 75);
  // Ten notches back at 25 each would be 250, more than the 75 scrolled, and stop at 0.
  Input().Wheel(center, {0, 10});
  RunSceneFrame();
  EXPECT_FLOAT_EQ(ContentY(), 0) << "no further than the top";
}

TEST_F(DragTest, CancellingADragEndsIt) {
  Press(okAt);
  MoveTo(okAt + Vec2{0, 40});
  ASSERT_TRUE(scroll->IsDragging());
  InputBlock block = Input().Block();
  // Block ends the drag at once, without waiting for a frame.
  EXPECT_FALSE(scroll->IsDragging());
  EXPECT_FALSE(Input().IsPressing());
}

}  // namespace
}  // namespace eng::testing
