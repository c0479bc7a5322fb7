#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/Image.h"
#include "engine/scene/ScrollView.h"

namespace eng::testing {
namespace {

// A 300 x 300 list in the middle of the canvas; its content is 1000 high, pinned
// to the viewport's top, so 700 units lie hidden below.
class ScrollViewTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    list = Box(canvas, "list", center, {300, 300});
    scroll = list->AddComponent<ScrollView>();
    Node* viewport = list->CreateChild("Viewport");
    viewport->Rect().StretchToParent();
    viewport->AddComponent<Image>();
    content = viewport->CreateChild("Content");
    // With anchors and pivot on the viewport's top edge, anchoredPosition.y is the scrolled
    // distance itself: 0 at the top and 1000 - 300 = 700 at the bottom.
    content->Rect().anchorMin = {0, 1};
    content->Rect().anchorMax = {1, 1};
    content->Rect().pivot = {0.5f, 1};
    content->Rect().sizeDelta = {0, 1000};
    scroll->AddListener([this](Vec2 p) { events.push_back(p.y); });
    RunSceneFrame();
    // Drops whatever the first frame reported, so that tests count their events from zero.
    events.clear();
  }

  float Y() const { return content->Rect().anchoredPosition.y; }
  void SetY(float y) { content->Rect().anchoredPosition.y = y; }

  // A finger moving `by` units up over `frames` frames, then lifted.
  void Fling(float by, int frames, Vec2 from = {375, 667}) {
    Input().PointerDown(0, from);
    RunSceneFrame();
    Input().PointerMove(0, from + Vec2{0, 11});  // past the threshold: the drag begins
    RunSceneFrame();
    // The finger moves in equal steps: 100 units over 5 frames puts it at 31, 51, 71, 91 and 111
    // above the start, the first 11 being the threshold move.
    for (int i = 1; i <= frames; ++i) {
      Input().PointerMove(0, from + Vec2{0, 11 + by * i / frames});
      RunSceneFrame();
    }
    Input().PointerUp(0, from + Vec2{0, 11 + by});
    RunSceneFrame();
  }

  const Vec2 center{375, 667};
  Node *list, *content;
  ScrollView* scroll;
  std::vector<float> events;
};

TEST_F(ScrollViewTest, NormalisedPositionIsOneAtTheTopAndZeroAtTheBottom) {
  struct Case {
    float contentY, normalised;
  };
  // The value is 1 - y / 700, so 175 gives 0.75. It is not clamped: 70 units past the top read as
  // 1.1 and 70 past the bottom as -0.1.
  const Case cases[] = {{0, 1}, {700, 0}, {350, 0.5f}, {175, 0.75f}, {-70, 1.1f}, {770, -0.1f}};
  for (const auto& c : cases) {
    SetY(c.contentY);
    EXPECT_NEAR(scroll->NormalizedPosition().y, c.normalised, 1e-4f) << c.contentY;
  }
  for (const auto& c : cases) {
    // Starts from an offset that is in none of the cases, so a setter that did nothing would fail.
    SetY(123);
    scroll->SetNormalizedPosition({0, c.normalised});
    EXPECT_NEAR(Y(), c.contentY, 1e-3f) << c.normalised;
  }
}

TEST_F(ScrollViewTest, ListenersHearEveryMoveOnceAndResizes) {
  scroll->SetNormalizedPosition({0, 0.5f});
  // The setter notifies at once; no frame has run yet.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(events[0], 0.5f, 1e-4f);
  scroll->SetNormalizedPosition({0, 0.5f});
  RunSceneFrame();
  EXPECT_EQ(events.size(), 1u) << "no move, no event";

  // The hidden part is now 1700 - 300 = 1400 and the offset is still 350, which gives 1 - 350 /
  // 1400 = 0.75.
  content->Rect().sizeDelta.y = 1700;  // the list grew: the same offset is now nearer the top
  RunSceneFrame();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NEAR(events[1], 1 - 350.0f / 1400, 1e-4f);

  SetY(0);  // moved by code
  RunSceneFrame();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_FLOAT_EQ(events[2], 1);
}

TEST_F(ScrollViewTest, DragFollowsTheFingerThenGlidesAndSlowsToAStop) {
  Fling(100, 5);
  const float atRelease = Y();
  EXPECT_GT(atRelease, 100) << "the release frame already glides";
  float speed = scroll->Velocity().y;
  EXPECT_GT(speed, 0);
  float previous = Y();
  // 600 frames are ten seconds at the default step. The cap lets a glide that never stops fail the
  // check below instead of hanging the test.
  for (int i = 0; i < 600 && scroll->Velocity().y != 0; ++i) {
    RunSceneFrame();
    EXPECT_GE(Y(), previous);
    EXPECT_LE(scroll->Velocity().y, speed);
    previous = Y();
    speed = scroll->Velocity().y;
  }
  EXPECT_EQ(scroll->Velocity().y, 0) << "a glide ends";
  EXPECT_GT(Y(), atRelease + 50);
  EXPECT_LT(Y(), 700) << "this glide ends before the bottom";
  const float rest = Y();
  RunSceneFrames(10);
  EXPECT_EQ(Y(), rest);
  EXPECT_NEAR(events.back(), scroll->NormalizedPosition().y, 1e-6f);
}

TEST_F(ScrollViewTest, AFingerStopsAGlide) {
  Fling(200, 5);
  ASSERT_GT(scroll->Velocity().y, 0);
  // A press without any movement is enough to stop the glide, and the content stays put for as
  // long as the finger is down.
  Input().PointerDown(0, center);
  RunSceneFrame();
  EXPECT_EQ(scroll->Velocity().y, 0);
  const float held = Y();
  RunSceneFrames(5);
  EXPECT_EQ(Y(), held);
}

TEST_F(ScrollViewTest, PulledPastTheTopItGivesLessAndSpringsBackExactly) {
  Fling(-200, 10);  // pulled down while at the top
  const float overshoot = -Y();
  EXPECT_GT(overshoot, 0);
  EXPECT_LT(overshoot, 150) << "the edge resists";
  // The spring gets two seconds. The comparisons after it are exact, so the content has to land on
  // 0 and not merely come close.
  RunSceneFrames(120);
  EXPECT_EQ(Y(), 0);
  EXPECT_EQ(scroll->Velocity().y, 0);
  EXPECT_EQ(scroll->NormalizedPosition().y, 1);
  EXPECT_EQ(events.back(), 1);
}

TEST_F(ScrollViewTest, ClampedListsNeverLeaveTheirBounds) {
  scroll->movement = ScrollView::Movement::Clamped;
  Fling(-200, 10);
  EXPECT_EQ(Y(), 0);
  // 2000 units is far beyond the 700 available, so this fling runs into the bottom edge.
  Fling(2000, 4);
  RunSceneFrames(120);
  EXPECT_FLOAT_EQ(Y(), 700);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
}

TEST_F(ScrollViewTest, AShortListStaysAtTheTop) {
  // 200 units of content in a 300 high viewport leave nothing to scroll, so the drag has to be
  // undone completely.
  content->Rect().sizeDelta.y = 200;
  Fling(150, 5);
  RunSceneFrames(120);
  EXPECT_EQ(Y(), 0);
}

TEST_F(ScrollViewTest, OnlyEnabledAxesMove) {
  Input().PointerDown(0, center);
  RunSceneFrame();
  Input().PointerMove(0, center + Vec2{60, 60});
  RunSceneFrame();
  // This step adds 160 - 60 = 100 sideways and 110 - 60 = 50 upwards. Only the upward part may
  // reach the content, hence the bound just below 50.
  Input().PointerMove(0, center + Vec2{160, 110});
  RunSceneFrame();
  Input().PointerUp(0, center + Vec2{160, 110});
  RunSceneFrame();
  EXPECT_EQ(content->Rect().anchoredPosition.x, 0);
  EXPECT_GT(Y(), 49);
}

// The same fling at time scales 3 and 1 has to end at the same offset, which it would not if the
// glide used game time.
TEST_F(ScrollViewTest, ScrollsOnTheRealClock) {
  Time::SetTimeScale(3);
  Fling(200, 5);
  Time::SetTimeScale(1);
  const float fast = Y();
  // Rebuilding the scene by hand gives the second fling the same starting offset and velocity as
  // the first.
  TearDown();
  SetUp();
  Fling(200, 5);
  EXPECT_FLOAT_EQ(Y(), fast);
}

// The scroll bar: a track on the list's right edge (4 units in from top and
// bottom) whose thumb shows how much of the content is in view, and where.
class ScrollIndicatorTest : public ScrollViewTest {
 protected:
  void SetUp() override {
    ScrollViewTest::SetUp();
    track = list->CreateChild("ScrollIndicator");
    track->Rect().anchorMin = {1, 0};
    track->Rect().anchorMax = {1, 1};
    track->Rect().sizeDelta = {6, -8};
    thumb = track->CreateChild("thumb");
    thumb->Rect().StretchToParent();
    RunSceneFrame();
  }
  // The thumb's top and bottom, in units below the track's top.
  std::pair<float, float> Thumb() const {
    const Rect t = track->Rect().WorldRect();
    const Rect r = thumb->Rect().WorldRect();
    return {t.Top() - r.Top(), t.Top() - r.y};
  }

  Node *track, *thumb;
};

TEST_F(ScrollIndicatorTest, ThumbShowsThePartInView) {
  // 300 of 1000 in view on a 292-unit track: the thumb is 87.6 long.
  const struct {
    float contentY, top;
  } cases[] = {{0, 0}, {350, 102.2f}, {700, 204.4f}, {-60, 0}, {800, 204.4f}};
  for (const auto& c : cases) {
    SetY(c.contentY);
    RunSceneFrame();
    const auto [top, bottom] = Thumb();
    EXPECT_NEAR(top, c.top, 0.05f) << c.contentY;
    EXPECT_NEAR(bottom - top, 87.6f, 0.05f) << c.contentY;
    EXPECT_TRUE(track->ActiveSelf());
  }
}

TEST_F(ScrollIndicatorTest, ShortContentHidesTheBarAndLongContentKeepsAMinimumThumb) {
  content->Rect().sizeDelta.y = 200;  // all of it in view: nothing to scroll
  SetY(0);
  RunSceneFrame();
  EXPECT_FALSE(track->ActiveSelf());

  content->Rect().sizeDelta.y = 30000;  // 1 % in view: the thumb keeps its minimum length
  RunSceneFrame();
  ASSERT_TRUE(track->ActiveSelf());
  const auto [top, bottom] = Thumb();
  EXPECT_NEAR(top, 0, 0.05f);
  EXPECT_NEAR(bottom - top, scroll->indicatorMinLength, 0.05f);
}

TEST_F(ScrollIndicatorTest, SidewaysListsShowTheBarAlongTheirWidth) {
  scroll->vertical = false;
  scroll->horizontal = true;
  content->Rect().anchorMin = {0, 0};
  content->Rect().anchorMax = {0, 1};
  content->Rect().pivot = {0, 0.5f};
  content->Rect().sizeDelta = {600, 0};
  content->Rect().anchoredPosition = {-300, 0};  // scrolled to the right end
  track->Rect().anchorMin = {0, 0};
  track->Rect().anchorMax = {1, 0};
  track->Rect().sizeDelta = {0, 6};
  RunSceneFrame();
  const Rect t = track->Rect().WorldRect();
  const Rect r = thumb->Rect().WorldRect();
  EXPECT_NEAR(r.width, 150, 0.05f);  // half of the content in view
  EXPECT_NEAR(r.Right(), t.Right(), 0.05f);
}

}  // namespace
}  // namespace eng::testing
