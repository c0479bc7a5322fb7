/*
 * Checks how anchors, pivot, offsets, scale and rotation turn into world rectangles, using a 400 x
 * 200 parent centred in the 750 x 1334 canvas. Tests set fields or call setters on nodes and read
 * the results straight back without running a frame, so layout has to be worked out on demand.
 * World space has its origin at the canvas's bottom-left corner with y pointing up, and a Rect
 * holds that corner plus its size.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/RectTransform.h"

namespace eng::testing {
namespace {

::testing::AssertionResult Near(Vec2 actual, Vec2 expected) {
  // A NaN coordinate fails too, because every comparison with NaN is false.
  if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ") != (" << expected.x << ", " << expected.y << ")";
}

::testing::AssertionResult Near(Rect a, Rect e) {
  // Corner and size are compared as two pairs; on a mismatch the message prints the whole
  // rectangle, since the inner results are dropped.
  if (Near(Vec2{a.x, a.y}, Vec2{e.x, e.y}) && Near(Vec2{a.width, a.height}, Vec2{e.width, e.height}))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "{" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << "} != {" << e.x << ", " << e.y
         << ", " << e.width << ", " << e.height << "}";
}

class RectTransformTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // 400 x 200 in the middle of the canvas: world rect (175, 567) to (575, 767).
    parent = canvas->CreateChild("Parent");
    // This equals the size only while the anchors coincide, as they do on a new node: 375 - 200 =
    // 175 and 667 - 100 = 567 give the corner.
    parent->Rect().sizeDelta = {400, 200};
  }
  Node* parent = nullptr;
};

// The first five vectors are the inputs. Expected size and localPosition are in the parent's
// space, with localPosition running from the parent's pivot to the node's own.
struct LayoutCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 size, localPosition;
  Rect world;
};

// Size is the anchor span plus sizeDelta. For "stretched with margins" that is 400 - 20 = 380 by
// 200 - 40 = 160; the pivot sits 5 right of the parent's centre, so the left edge is 375 + 5 - 190
// = 190 and the bottom is 667 - 80 = 587.
TEST_F(RectTransformTest, AnchorsPivotAndStretchPlaceTheRect) {
  const LayoutCase cases[] = {
      {"centred",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 50},
       {100, 50},
       {0, 0},
       {325, 642, 100, 50}},
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {100, 50},
       {100, 50},
       {-190, -80},
       {185, 587, 100, 50}},
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       {100, 50},
       {190, 80},
       {465, 697, 100, 50}},
      {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {400, 200}, {0, 0}, {175, 567, 400, 200}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {5, 0},
       {-20, -40},
       {380, 160},
       {5, 0},
       {190, 587, 380, 160}},
      {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 60}, {400, 60}, {0, 90}, {175, 697, 400, 60}},
      {"partial anchors",
       {.25f, 0},
       {.75f, .5f},
       {0, 0},
       {0, 0},
       {0, 0},
       {200, 100},
       {-100, -100},
       {275, 567, 200, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Node* n = parent->CreateChild(c.what);
    RectTransform& rt = n->Rect();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    EXPECT_TRUE(Near(rt.Size(), c.size));
    EXPECT_TRUE(Near(rt.LocalPosition(), c.localPosition));
    EXPECT_TRUE(Near(rt.WorldRect(), c.world));
    // The parent is neither scaled nor turned, so world position is just its pivot at (375, 667)
    // plus the local offset.
    EXPECT_TRUE(Near(rt.WorldPosition(), c.localPosition + Vec2{375, 667}));
  }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSize) {
  Node* n = parent->CreateChild("fill");
  n->Rect().StretchToParent({10, 20, 30, 40});  // left, right, top, bottom
  // Left is 175 + 10, bottom is 567 + 40, and the margins take 30 off the width and 70 off the
  // height.
  EXPECT_TRUE(Near(n->Rect().WorldRect(), {185, 607, 370, 130}));
  parent->Rect().sizeDelta = {600, 200};
  // Only the parent was touched. It now spans x from 75 to 675, so the child starts at 85 and is
  // 600 - 30 = 570 wide.
  EXPECT_TRUE(Near(n->Rect().WorldRect(), {85, 607, 570, 130}));
  EXPECT_TRUE(Near(n->Rect().OffsetMin(), {10, 40}));
  // The offset is measured from the upper anchor to the top-right corner, so the right and top
  // margins come back negative.
  EXPECT_TRUE(Near(n->Rect().OffsetMax(), {-20, -30}));
}

TEST_F(RectTransformTest, SettersKeepTheAnchorsAndMoveWhatTheyName) {
  Node* n = parent->CreateChild("n");
  RectTransform& rt = n->Rect();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 0};
  rt.pivot = {0, 0};
  rt.SetSize({300, 80});
  // The anchors span 400 across and nothing upwards, so a 300 x 80 size is stored as 300 - 400 =
  // -100 and 80.
  EXPECT_TRUE(Near(rt.sizeDelta, {-100, 80}));
  EXPECT_TRUE(Near(rt.Size(), {300, 80}));

  rt.SetLocalPosition({0, 0});  // pivot onto the parent's pivot
  // With pivot (0, 0) the anchored position counts from the lower anchor, the parent's bottom-left
  // corner, which lies (200, 100) from the parent's pivot.
  EXPECT_TRUE(Near(rt.anchoredPosition, {200, 100}));
  rt.SetWorldPosition({200, 600});
  EXPECT_TRUE(Near(rt.WorldPosition(), {200, 600}));
  EXPECT_TRUE(Near(rt.WorldRect(), {200, 600, 300, 80}));
}

TEST_F(RectTransformTest, ScaleAndRotationReachWorldSpaceAndHitTests) {
  parent->Rect().localScale = {2, 2};
  Node* n = parent->CreateChild("n");
  n->Rect().sizeDelta = {100, 50};
  n->Rect().anchoredPosition = {10, 0};
  // The parent's scale doubles the offset of 10 as well as the size: 375 + 20 = 395, and the 200 x
  // 100 box reaches from 295 to 495.
  EXPECT_TRUE(Near(n->Rect().WorldPosition(), {395, 667}));
  EXPECT_TRUE(Near(n->Rect().WorldRect(), {295, 617, 200, 100}));
  EXPECT_TRUE(Near(n->Rect().LossyScale(), {2, 2}));
  EXPECT_TRUE(n->Rect().ContainsWorldPoint({490, 710}));
  EXPECT_FALSE(n->Rect().ContainsWorldPoint({500, 667}));

  // Turned a quarter, the 100 x 50 box stands upright: 100 wide, 200 tall on screen.
  n->Rect().localRotation = 90;
  // 90 up is inside the half height of 100, while 60 sideways, tested next, is beyond the half
  // width of 50.
  EXPECT_TRUE(n->Rect().ContainsWorldPoint({395, 667 + 90}));
  EXPECT_FALSE(n->Rect().ContainsWorldPoint({395 + 60, 667}));
  // Going back to local space halves the 90 and undoes the counter-clockwise quarter turn, so up
  // on screen becomes +x in the node.
  EXPECT_TRUE(Near(n->Rect().WorldToLocal({395, 667 + 90}), {45, 0}));

  n->Rect().localScale = {0, 1};  // collapsed: nothing to hit
  EXPECT_FALSE(n->Rect().ContainsWorldPoint({395, 667}));
}

TEST_F(RectTransformTest, ReparentingKeepsLocalLayoutOrWhereItShows) {
  Node* other = Box(canvas, "Other", {100, 1200}, {200, 200});
  other->Rect().localScale = {2, 2};
  Node* a = Box(parent, "a", {300, 700}, {40, 30});
  Node* b = Box(parent, "b", {300, 700}, {40, 30});
  const Vec2 localB = b->Rect().anchoredPosition;

  // With true the node stays where it shows: it is still 40 x 30 in the world although the new
  // parent doubles everything, so the scale is compensated too.
  a->SetParent(other, true);
  EXPECT_EQ(a->Parent(), other);
  EXPECT_TRUE(Near(a->Rect().WorldPosition(), {300, 700}));
  EXPECT_TRUE(Near(a->Rect().WorldRect(), {280, 685, 40, 30}));

  // With false the local layout is kept, so the node jumps. Its offset of (-75, 33) is doubled by
  // the new parent, which puts the centre at (-50, 1266).
  b->SetParent(other, false);
  EXPECT_TRUE(Near(b->Rect().anchoredPosition, localB));
  EXPECT_TRUE(Near(b->Rect().WorldRect().Center(), Vec2{100, 1200} + localB * 2));
}

// A node without a parent resolves its anchors against the 750 x 1334 reference size, even when it
// lives on the stack outside the scene.
TEST_F(RectTransformTest, ParentlessNodeLaysOutInTheReferenceCanvas) {
  Node loose("loose");
  loose.Rect().StretchToParent();
  EXPECT_TRUE(Near(loose.Rect().WorldRect(), {0, 0, Scene::kWidth, Scene::kHeight}));
  EXPECT_TRUE(Near(TheScene().Root().Rect().WorldRect(), {0, 0, 750, 1334}));
  EXPECT_TRUE(Near(canvas->Rect().WorldRect(), {0, 0, 750, 1334}));
}

}  // namespace
}  // namespace eng::testing
