/*
 * Runs tweens on a small node tree without a scene and checks their values partway and at the end.
 * Each step moves Time forward by hand and then ticks the routines and the tweens, so the results
 * depend on frame counts and not on the real clock. Several tests destroy a node midway to show
 * that its tweens, sequences and routines go with it. Time, Scheduler and TweenManager are shared
 * by the whole process, so the fixture cleans them before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TweenManager.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"

namespace eng {
namespace {

// Time has to advance first, since both ticks work from the new frame's time. At the default step,
// 15 frames make 0.25 s and 60 make one second.
void Frame(double delta = 1.0 / 60.0) {
  Time::BeginFrame(delta);
  Scheduler::Instance().Tick();
  TweenManager::Instance().Tick();
}

void Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// A parentless tree: root (scaled and moved, so local and world differ) > panel > window.
class NodeTweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    root->Rect().sizeDelta = {750, 1334};
    root->Rect().localScale = {2, 2};
    root->Rect().anchoredPosition = {10, 20};
    panel = root->CreateChild("panel");
    window = panel->CreateChild("window");
  }
  void TearDown() override {
    // The nodes go first, then whatever tweens and routines are still left. The panel and window
    // pointers belong to this tree and are invalid afterwards.
    root.reset();
    Clean();
  }
  static void Clean() {
    Scheduler::Instance().KillAll();
    TweenManager::Instance().KillAll();
    TweenManager::Instance().Tick(0, 0);
    Time::Reset();
  }
  std::unique_ptr<Node> root = std::make_unique<Node>("root");
  Node* panel = nullptr;
  Node* window = nullptr;
};

TEST_F(NodeTweensTest, MovesEndExactlyOnTheirTargets) {
  window->Rect().SetLocalPosition({0, 128});
  DoLocalMoveY(*window, 0, 0.25f);
  // This target is in world units and passes through the root's scale and offset, so it is
  // compared with a tolerance, whereas the local move must land exactly.
  DoMove(*panel, {400, 300}, 0.5f);
  Frames(30);
  EXPECT_EQ(window->Rect().LocalPosition(), (Vec2{0, 0}));
  const Vec2 world = panel->Rect().WorldPosition();
  EXPECT_NEAR(world.x, 400, 1e-3f);
  EXPECT_NEAR(world.y, 300, 1e-3f);
}

TEST_F(NodeTweensTest, FadesReachTheirAlphaOnGroupsImagesAndTexts) {
  auto* group = panel->AddComponent<OpacityGroup>();
  group->alpha = 0;
  auto* image = window->AddComponent<Image>();
  auto* text = panel->CreateChild("caption")->AddComponent<Text>();
  DoFade(*group, 1, 0.25f);
  DoFade(*image, 0.6f, 0.25f);
  DoFade(*text, 0, 0.25f);
  // 8 frames are about 0.13 s of 0.25 s, so the fade is under way; 16 frames are about 0.27 s, so
  // it is over.
  Frames(8);
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  Frames(8);
  EXPECT_EQ(group->alpha, 1);
  // The target runs from 0 to 1 but the colour stores a byte: 0.6 * 255 = 153.
  EXPECT_EQ(image->color.a, 153);
  EXPECT_EQ(text->color.a, 0);
  EXPECT_EQ(text->color.r, 0);  // only alpha changes
}

// Needs 0.25 s for the move and 0.5 s for the wait before it sets the flag, which must outlive the
// routine.
Routine ShowThenMark(Node* window, bool* shown) {
  co_await DoLocalMoveY(*window, 0, 0.25f);
  co_await WaitSeconds(0.5f);
  *shown = true;
}

TEST_F(NodeTweensTest, DestroyingANodeKillsItsTweensAndRoutines) {
  bool shown = false;
  window->StartRoutine(ShowThenMark(window, &shown), "window.Show");
  DoScale(*window, 3, 1);
  Tween sibling = DoScale(*panel, 2, 0.5f);
  Frames(5);
  window->DestroyImmediate();  // the routine waits on a tween of the dead node
  // Three tweens were running: the routine's move, the window's scale and the panel's scale. Only
  // the last belongs to a node that still exists.
  EXPECT_EQ(TweenManager::Instance().Count(), 1u);
  // A full second is longer than the 0.75 s the routine would have needed, so the flag stays false
  // because the routine is gone and not because it is late.
  Frames(60);
  EXPECT_FALSE(shown);
  EXPECT_EQ(Scheduler::Instance().Count(), 0u);
  EXPECT_TRUE(sibling.IsComplete());
}

TEST_F(NodeTweensTest, ASequenceOwnedByANodeDiesWithIt) {
  Node* icon = panel->CreateChild("icon");
  bool called = false;
  // The sequence belongs to icon, so its callback must go too, although it is not a tween of the
  // node's own values.
  NewSequence(*icon).Append(DoScale(*icon, 0.8f, 0.25f)).AppendCallback([&] { called = true; });
  Frames(3);
  icon->DestroyImmediate();
  Frames(30);
  EXPECT_FALSE(called);
}

TEST_F(NodeTweensTest, BlendableMovesOfOneNodeAddUp) {
  panel->Rect().SetWorldPosition({100, 100});
  DoBlendableMoveBy(*panel, {200, 0}, 0.5f);
  Frames(10);
  // Starts while the first move is still running. Each adds only its own change, so from (100,
  // 100) the node reaches (100 + 200, 100 - 50).
  DoBlendableMoveBy(*panel, {0, -50}, 0.5f);
  Frames(40);
  const Vec2 world = panel->Rect().WorldPosition();
  EXPECT_NEAR(world.x, 300, 1e-2f);
  EXPECT_NEAR(world.y, 50, 1e-2f);
}

// A turn of -360 degrees in 3 s is -2 per frame, so 90 frames give -180. After 225 frames, 45 into
// the second loop, the angle is -90 and not -450: each loop starts from the beginning.
TEST_F(NodeTweensTest, WaitingSpinTurnsBeyondAFullTurnForever) {
  DoRotate(*window, -360, 3, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
  Frames(90);
  EXPECT_NEAR(window->Rect().localRotation, -180, 0.01f);
  Frames(90 + 45);
  EXPECT_NEAR(window->Rect().localRotation, -90, 0.01f);  // a quarter into the second turn
}

TEST_F(NodeTweensTest, PunchesAndShakesLeaveTheNodeAtRest) {
  window->Rect().SetLocalPosition({5, -7});
  Tween punch = DoPunchScale(*window, {0.1f, 0.1f}, 0.5f);
  Tween shake = DoShakePosition(*window, 1, 100);
  Tween shakeScale = DoShakeScale(*panel, 0.5f, 0.2f);
  Frames(20);
  EXPECT_NE(window->Rect().localScale, (Vec2{1, 1}));
  // 65 frames in all, about 1.08 s, outlast all three effects. Each must then put back the value
  // it started from.
  Frames(45);
  EXPECT_FALSE(punch.IsPlaying() || shake.IsPlaying() || shakeScale.IsPlaying());
  EXPECT_EQ(window->Rect().localScale, (Vec2{1, 1}));
  EXPECT_EQ(panel->Rect().localScale, (Vec2{1, 1}));
  const Vec2 local = window->Rect().LocalPosition();
  EXPECT_NEAR(local.x, 5, 1e-4f);
  EXPECT_NEAR(local.y, -7, 1e-4f);
}

TEST_F(NodeTweensTest, ModalOpensByScalingItsHeight) {
  window->Rect().localScale = {1, 0};
  DoScaleY(*window, 1, 0.25f).SetEase(Ease::InOutSine);
  Frames(8);
  // 8 frames are 0.53 of the time, where the InOutSine curve is at about 0.55, within the
  // tolerance.
  EXPECT_NEAR(window->Rect().localScale.y, 0.5f, 0.07f);
  EXPECT_EQ(window->Rect().localScale.x, 1);
  Frames(7);
  EXPECT_EQ(window->Rect().localScale.y, 1);
}

TEST_F(NodeTweensTest, JumpInPlaceAndCountUp) {
  const Vec2 at = window->Rect().WorldPosition();
  DoJump(*window, at, 32, 1, 0.25f).SetDelay(0.25f);
  std::vector<int> shown;
  DoValue(*panel, 0, 120, 0.5f, [&](float v) { shown.push_back(static_cast<int>(v)); });
  // The jump begins after 0.25 s, or 15 frames, so at frame 22 it is almost halfway and near its
  // top.
  Frames(22);
  EXPECT_GT(window->Rect().WorldPosition().y, at.y + 20);  // world units: the root scales by 2
  Frames(10);
  EXPECT_NEAR(window->Rect().WorldPosition().y, at.y, 1e-3f);
  // The last call has to receive exactly 120; a value slightly below would be cut to 119 by the
  // cast.
  EXPECT_EQ(shown.back(), 120);
}

TEST_F(NodeTweensTest, DelayedCallsRunOnTheGameOrTheRealClock) {
  Time::SetTimeScale(2);
  std::vector<std::string> calls;
  DelayedCall(*panel, 1, [&] { calls.push_back("game"); });
  DelayedCall(
      *panel, 1, [&] { calls.push_back("real"); }, true);
  // At time scale 2 one game second passes in 30 frames, while a real second takes 60. The checks
  // at 31 and 61 leave one frame to spare.
  Frames(31);
  EXPECT_EQ(calls, (std::vector<std::string>{"game"}));
  Frames(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"game", "real"}));
}

}  // namespace
}  // namespace eng
