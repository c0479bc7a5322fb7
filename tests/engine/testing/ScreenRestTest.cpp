// A screen is at rest once nothing set to change it by itself is pending: no tween
// on its nodes, no routine of its nodes waiting on the clocks, the input gate open.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Completion.h"
#include "engine/core/Routine.h"
#include "engine/core/Timeout.h"
#include "engine/core/TweenManager.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/testing/ScreenRest.h"

namespace {

// The parameter is taken by value, so the suspended coroutine keeps its own Completion in its
// frame. No test completes it, which leaves the routine waiting here until TearDown.
eng::Routine Waits(eng::Completion<> tap) { co_await tap; }
eng::Routine Pauses() { co_await eng::WaitSeconds(1); }
eng::Routine WaitsAFrame() { co_await eng::NextFrame(); }
// Tweens on another node (the attacker's dice on the siege): the wait is the screen's.
eng::Routine Slides(eng::Node* other) {
  // Both tweens belong to other, so the node that started the routine has none of its own. What
  // must keep the screen from rest is the wait itself.
  co_await eng::WaitForAll(eng::DoScale(*other, 2, 1), eng::DoLocalMoveY(*other, 2, 1));
}
// The outer routine waits on another routine and not directly on a clock; the pending second
// belongs to the inner one.
eng::Routine Nested() { co_await Pauses(); }
// The 30 s limit is still running when the test asks, yet rest is expected: a time limit around a
// wait for the player does not count as the screen changing by itself.
eng::Routine WaitsForATapWithASafetyNet(eng::Completion<> tap) { co_await eng::WithTimeout(tap, 30); }

class ScreenRestTest : public ::testing::Test {
 protected:
  // The scheduler and the tween manager are singletons and outlast a test. TearDown runs before
  // the fixture's members are destroyed, so routines and tweens are gone before their nodes.
  void TearDown() override {
    eng::Scheduler::Instance().KillAll();
    eng::TweenManager::Instance().KillAll();
  }
  eng::Node screen{"screen"};
  // Tests start work on this child and ask about its parent, so a check that looked at the screen
  // node alone would not pass. It must stay declared after screen, which creates it.
  eng::Node& window = *screen.CreateChild("window");
  eng::Node elsewhere{"elsewhere"};
};

TEST_F(ScreenRestTest, AScreenWaitingForThePlayerIsAtRest) {
  eng::Completion<> tap("tap");
  window.StartRoutine(Waits(tap));
  window.StartRoutine(WaitsForATapWithASafetyNet(tap));
  EXPECT_TRUE(eng::IsAtRest(screen));
}

TEST_F(ScreenRestTest, WhatStillMovesOrTicksOnAScreenKeepsItFromRest) {
  const struct {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each gets both nodes
    // and uses what it needs.
    void (*start)(eng::Node& window, eng::Node& elsewhere);
  } cases[] = {
      {"a fade of one of its nodes",
       [](eng::Node& w, eng::Node&) { eng::DoFade(*w.AddComponent<eng::OpacityGroup>(), 1, 1); }},
      {"a delayed call", [](eng::Node& w, eng::Node&) { eng::DelayedCall(w, 1, [] {}); }},
      {"a sequence of moves",
       [](eng::Node& w, eng::Node&) { eng::NewSequence(w).Append(eng::DoScale(w, 2, 1)); }},
      {"a routine's pause", [](eng::Node& w, eng::Node&) { w.StartRoutine(Pauses()); }},
      {"a routine's next frame", [](eng::Node& w, eng::Node&) { w.StartRoutine(WaitsAFrame()); }},
      {"a routine awaiting tweens", [](eng::Node& w, eng::Node& e) { w.StartRoutine(Slides(&e)); }},
      {"a nested routine's pause", [](eng::Node& w, eng::Node&) { w.StartRoutine(Nested()); }},
  };
  for (const auto& c : cases) {
    c.start(window, elsewhere);
    EXPECT_FALSE(eng::IsAtRest(screen)) << c.what;
    eng::Scheduler::Instance().KillAll();
    eng::TweenManager::Instance().KillAll();
    // All cases share one window, so the second check does two jobs: it shows that the started
    // work was what prevented rest, and that the next case begins from rest.
    EXPECT_TRUE(eng::IsAtRest(screen)) << c.what << ", once over";
  }
}

TEST_F(ScreenRestTest, WhatMovesElsewhereOrAClosedInputGateCountsAsItShould) {
  elsewhere.StartRoutine(Pauses());
  eng::DoScale(elsewhere, 2, 1);
  EXPECT_TRUE(eng::IsAtRest(screen)) << "another screen's sequence is its own";
  {
    // The block lasts as long as this object. The closing brace releases it, and the check after
    // it expects rest although the work on elsewhere is still pending.
    eng::InputBlock block = eng::InputDispatcher::Instance().Block();
    EXPECT_FALSE(eng::IsAtRest(screen)) << "taps held back: something is still playing";
  }
  EXPECT_TRUE(eng::IsAtRest(screen));
}

}  // namespace
