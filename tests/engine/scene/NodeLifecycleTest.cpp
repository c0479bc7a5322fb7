/*
 * Checks when a node's components are enabled, started, updated, disabled and destroyed, and how
 * nodes are copied, ordered, moved and found. Recorder components write entries such as "a:enable"
 * into one shared log; a test changes the tree or runs a frame, then compares the log with the
 * exact order it expects. Reading the log empties it, so each check covers only what happened
 * since the one before. Further tests cover routines bound to a node, cloning, sibling order and
 * lookups by path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"

namespace eng::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NodeLifecycleTest : public SceneTest {
 protected:
  // On an active node in the scene this logs "enable" at once, which is why many tests call Take
  // after their setup and drop the result.
  Recorder* Record(Node* n, const std::string& tag) { return n->AddComponent<Recorder>(log, tag); }
  // Returns the entries and leaves the log empty in one step, so no event is checked twice.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
};

TEST_F(NodeLifecycleTest, EnableStartAndUpdateFollowTheSceneTree) {
  Node loose("loose");
  Record(&loose, "a");
  EXPECT_THAT(Take(), IsEmpty()) << "a tree outside the scene does not run";

  Node* a = canvas->AddChild(std::make_unique<Node>("a"));  // moved in from nowhere
  EXPECT_THAT(Take(), IsEmpty());
  // Enabling happens inside AddComponent, whereas start waits for the next frame.
  Record(a, "a");
  EXPECT_THAT(Take(), ElementsAre("a:enable"));
  Record(a->CreateChild("b"), "b");
  EXPECT_THAT(Take(), ElementsAre("b:enable"));

  RunSceneFrame();
  // Start runs just before a component's own first update, not in a separate pass over the tree: a
  // is started and updated before b is started.
  EXPECT_THAT(Take(), ElementsAre("a:start", "a:update", "b:start", "b:update"));
  RunSceneFrame();
  EXPECT_THAT(Take(), ElementsAre("a:update", "b:update"));

  a->SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("a:disable", "b:disable"));
  RunSceneFrame();
  EXPECT_THAT(Take(), IsEmpty());
  a->SetActive(true);
  RunSceneFrame();
  // Coming back enables the components again but does not start them a second time.
  EXPECT_THAT(Take(), ElementsAre("a:enable", "b:enable", "a:update", "b:update"));
}

// A node runs only if it and all its ancestors are active. Since b was switched off itself, hiding
// and showing a must neither log anything for b nor wake it.
TEST_F(NodeLifecycleTest, ChildInactiveOfItsOwnStaysQuietWhenParentReturns) {
  Node* a = canvas->CreateChild("a");
  Node* b = a->CreateChild("b");
  Record(a, "a");
  Record(b, "b");
  b->SetActive(false);
  Take();
  a->SetActive(false);
  a->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("a:disable", "a:enable"));
  EXPECT_FALSE(b->ActiveInHierarchy());
  EXPECT_TRUE(a->IsLive());
}

// Destroy only marks the node; hooks and removal follow when the scene flushes. In between, Find
// passes over the node while the parent still lists it.
TEST_F(NodeLifecycleTest, DestroyWaitsForTheEndOfTheFrameImmediateDoesNot) {
  Node* panel = canvas->CreateChild("panel");
  Node* child = panel->CreateChild("child");
  Record(panel, "panel");
  Record(child, "child");
  RunSceneFrame();
  Take();

  panel->Destroy();
  EXPECT_TRUE(panel->IsPendingDestroy());
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(TheScene().Find("Canvas/panel"), nullptr) << "a node on its way out is not found";
  ASSERT_EQ(canvas->Children().size(), 1u) << "but it is still there until the frame ends";
  TheScene().FlushDestroyed();
  // Children go before their parent, the reverse of the order used for enabling, and each
  // component is disabled before it is destroyed.
  EXPECT_THAT(Take(), ElementsAre("child:disable", "child:destroy", "panel:disable", "panel:destroy"));
  EXPECT_TRUE(canvas->Children().empty());

  Node* now = canvas->CreateChild("now");
  Record(now, "now");
  Take();
  now->DestroyImmediate();
  EXPECT_THAT(Take(), ElementsAre("now:disable", "now:destroy"));
  EXPECT_TRUE(canvas->Children().empty());
}

TEST_F(NodeLifecycleTest, DestroyedTwiceOrUnderADyingParentRunsHooksOnce) {
  Node* parent = canvas->CreateChild("parent");
  Node* child = parent->CreateChild("child");
  Record(child, "child");
  Take();
  child->Destroy();
  child->Destroy();
  // The child is already queued when its parent takes it away. It has to leave the queue as well,
  // or the flush below would reach a node that no longer exists.
  parent->DestroyImmediate();  // takes the pending child with it
  EXPECT_THAT(Take(), ElementsAre("child:disable", "child:destroy"));
  EXPECT_EQ(TheScene().PendingDestroyCount(), 0u);
  TheScene().FlushDestroyed();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(NodeLifecycleTest, HooksThatDestroyMoreAreFlushedInTheSamePass) {
  Node* a = canvas->CreateChild("a");
  Node* b = canvas->CreateChild("b");
  // Here b is queued while the flush is already busy with a, so the flush must go on until the
  // queue is empty rather than work through a fixed list.
  Record(a, "a")->onDestroy = [b] { b->Destroy(); };
  Record(b, "b");
  Take();
  a->Destroy();
  TheScene().FlushDestroyed();
  EXPECT_THAT(Take(), ElementsAre("a:disable", "a:destroy", "b:disable", "b:destroy"));
  EXPECT_TRUE(canvas->Children().empty());
}

// All three components are enabled when the frame begins, and killer comes first among the
// siblings. The two after it must get neither start nor update in that frame.
TEST_F(NodeLifecycleTest, UpdateSkipsWhatAnEarlierUpdateDestroyedOrHid) {
  Node* killer = canvas->CreateChild("killer");
  Node* victim = canvas->CreateChild("victim");
  Node* hidden = canvas->CreateChild("hidden");
  Record(killer, "killer")->onUpdate = [victim, hidden] {
    victim->DestroyImmediate();
    hidden->SetActive(false);
  };
  Record(victim, "victim");
  Record(hidden, "hidden");
  Take();
  RunSceneFrame();
  EXPECT_THAT(Take(), ElementsAre("killer:start", "killer:update", "victim:disable", "victim:destroy",
                                  "hidden:disable"));
}

TEST_F(NodeLifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
  Node* a = canvas->CreateChild("a");
  bool added = false;
  Record(a, "a")->onUpdate = [&, a] {
    // The flag lets this happen once; without it each update would add another child. The new
    // component is enabled straight away but waits for the next frame to start, although it was
    // created during this one.
    if (!std::exchange(added, true)) Record(a->CreateChild("late"), "late");
  };
  EXPECT_THAT(Take(), ElementsAre("a:enable"));
  RunSceneFrame();
  EXPECT_THAT(Take(), ElementsAre("a:start", "a:update", "late:enable"));
  RunSceneFrame();
  EXPECT_THAT(Take(), ElementsAre("a:update", "late:start", "late:update"));
}

TEST_F(NodeLifecycleTest, PersistentRootUpdatesFirstAndSurvivesReload) {
  Node* manager = TheScene().PersistentRoot().CreateChild("Manager");
  Record(manager, "manager");
  Record(canvas, "canvas");
  Take();
  RunSceneFrame();
  EXPECT_THAT(Take(), ElementsAre("manager:start", "manager:update", "canvas:start", "canvas:update"));

  int builds = 0;
  // Reload destroys what is under the scene root and then calls the builder once. From here on,
  // canvas points to a destroyed node and must not be used.
  TheScene().Reload([&](Scene& s) {
    ++builds;
    s.Root().CreateChild("GameCanvas");
  });
  EXPECT_EQ(builds, 1);
  EXPECT_THAT(Take(), ElementsAre("canvas:disable", "canvas:destroy"));
  EXPECT_EQ(TheScene().Find("Canvas"), nullptr);
  EXPECT_NE(TheScene().Find("GameCanvas"), nullptr);
  // Find also searches below the persistent root. The pointer is unchanged and no hook ran for the
  // manager, so it was kept and not rebuilt.
  EXPECT_EQ(TheScene().Find("Manager"), manager);
}

// Never finishes by itself, so only the end of its node can stop it. It holds a reference to the
// counter, which must outlive the routine.
Routine CountFrames(int& frames) {
  for (;;) {
    ++frames;
    co_await NextFrame();
  }
}

TEST_F(NodeLifecycleTest, RoutinesDieWithTheirNode) {
  Node* a = canvas->CreateChild("a");
  int frames = 0;
  a->StartRoutine(CountFrames(frames), "count");
  RunSceneFrames(3);
  const int seen = frames;
  // Only a lower bound, so the test does not depend on whether the first step runs inside
  // StartRoutine or in the first frame.
  EXPECT_GE(seen, 3);
  a->Destroy();
  RunSceneFrame();  // destroyed at the end of this frame
  // Read after the frame in which the node goes, because the routine may still take a step before
  // the flush.
  const int atDestroy = frames;
  RunSceneFrames(3);
  EXPECT_EQ(frames, atDestroy);
  EXPECT_EQ(Scheduler::Instance().Count(), 0u);
}

// The copy is a separate tree with no parent, owned by the caller. Layout, components, children
// and their active flags come along; listeners do not, so invoking the copied button leaves clicks
// at 0.
TEST_F(NodeLifecycleTest, CloneCopiesLayoutAndComponentsButNotListeners) {
  Node* src = canvas->CreateChild("button");
  src->Rect().anchoredPosition = {12, 34};
  src->Rect().sizeDelta = {200, 80};
  src->AddComponent<Image>()->sprite = "frame";
  int clicks = 0;
  src->AddComponent<Button>()->AddListener([&] { ++clicks; });
  src->CreateChild("label")->SetActive(false);

  std::unique_ptr<Node> copy = src->Clone();
  EXPECT_EQ(copy->Name(), "button");
  EXPECT_EQ(copy->Rect().anchoredPosition, (Vec2{12, 34}));
  EXPECT_EQ(copy->Rect().sizeDelta, (Vec2{200, 80}));
  ASSERT_NE(copy->Get<Image>(), nullptr);
  EXPECT_EQ(copy->Get<Image>()->sprite, "frame");
  // A copied component has to point to its new node and not to the one it was copied from.
  EXPECT_EQ(&copy->Get<Image>()->GetNode(), copy.get());
  ASSERT_EQ(copy->Children().size(), 1u);
  EXPECT_FALSE(copy->Children()[0]->ActiveSelf());
  copy->Get<Button>()->Invoke();
  EXPECT_EQ(clicks, 0);
}

TEST_F(NodeLifecycleTest, OneComponentPerTypeAndRemovalRunsItsHooks) {
  Node* a = canvas->CreateChild("a");
  Image* first = a->AddComponent<Image>();
  // Adding a type that is already there returns the existing component instead of a second one.
  EXPECT_EQ(a->AddComponent<Image>(), first);
  EXPECT_EQ(a->Components().size(), 1u);

  Recorder* r = Record(a, "r");
  a->RemoveComponent(r);
  EXPECT_THAT(Take(), ElementsAre("r:enable", "r:disable", "r:destroy"));
  EXPECT_EQ(a->Get<Recorder>(), nullptr);
}

TEST_F(NodeLifecycleTest, SiblingOrderMoves) {
  for (const char* n : {"a", "b", "c", "d"}) canvas->CreateChild(n);
  auto order = [&] {
    std::string s;
    for (const auto& c : canvas->Children()) s += c->Name();
    return s;
  };
  struct Move {
    const char* node;
    int index;
    const char* expected;
  };
  // The moves build on each other. The index is the place after the node has been taken out: from
  // "abcd", a leaves "bcd" and goes in at 2, giving "bcad". Values out of range are clamped, so 99
  // means last and -5 means first.
  const Move moves[] = {{"a", 2, "bcad"}, {"d", 0, "dbca"}, {"b", 99, "dcab"}, {"a", -5, "adcb"}};
  for (const auto& m : moves) {
    canvas->FindChild(m.node)->SetSiblingIndex(m.index);
    EXPECT_EQ(order(), m.expected) << m.node << " to " << m.index;
  }
  canvas->FindChild("d")->SetAsLastSibling();
  EXPECT_EQ(order(), "acbd");
  canvas->FindChild("b")->SetAsFirstSibling();
  EXPECT_EQ(order(), "bacd");
  EXPECT_EQ(canvas->FindChild("c")->SiblingIndex(), 2);
}

TEST_F(NodeLifecycleTest, MovingUnderItselfOrDestroyingARootIsRefused) {
  Node* a = canvas->CreateChild("a");
  Node* b = a->CreateChild("b");
  LogCapture logs;
  // Moving a below its own child would cut both off from the scene in a loop, so the call logs an
  // error and changes nothing.
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), canvas);
  EXPECT_TRUE(logs.Contains(Log::Level::Error, "cannot move under itself"));
  // Neither way of destroying works on a root: both calls return with the tree intact, as the
  // lookup of a/b shows.
  TheScene().Root().Destroy();
  TheScene().Root().DestroyImmediate();
  EXPECT_EQ(TheScene().Find("Canvas/a/b"), b);
  EXPECT_TRUE(logs.Contains(Log::Level::Warning, "no parent"));
}

TEST_F(NodeLifecycleTest, PathsAndLookups) {
  Node* b = canvas->CreateChild("a")->CreateChild("b");
  b->CreateChild("c");
  // The path leaves out the scene's root and starts at its child. FindChild takes a path relative
  // to its node, while FindDescendant takes a bare name and searches at any depth.
  EXPECT_EQ(b->Path(), "Canvas/a/b");
  EXPECT_EQ(canvas->FindChild("a/b"), b);
  EXPECT_EQ(canvas->FindChild("a/x"), nullptr);
  EXPECT_EQ(canvas->FindChild(""), nullptr);
  EXPECT_EQ(canvas->FindDescendant("c"), b->Children()[0].get());
  EXPECT_EQ(b->Root(), &TheScene().Root());
}

}  // namespace
}  // namespace eng::testing
