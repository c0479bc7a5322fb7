/*
 * Drives coroutines through the scheduler frame by frame and compares what they wrote to a journal
 * or to flags with the expected order and frame. Start runs a routine up to its first unfinished
 * wait, and each later RunFrame moves the clock, then the routines, then the tweens. The small
 * coroutines between the tests are their subjects and get journals and flags by pointer, so these
 * must live as long as a routine may still write to them. The singletons are shared by the tests,
 * and the fixture's base empties them before and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace eng {
namespace {

using testing::FrameLoopTest;
using testing::RunFrame;
using testing::RunFrames;
using testing::RunUntil;

// Each routine records what it did in a journal the test reads.
using Journal = std::vector<std::string>;

// Sets a flag when destroyed: shows a routine's locals die with it.
struct Guard {
  bool* destroyed;
  // Writes through the pointer even when the routine is killed rather than finished, so the flag
  // must still exist then; TearDown kills leftovers after a test's locals are gone.
  ~Guard() { *destroyed = true; }
};

// The name is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary would dangle after the first suspension.
Routine WaitThenMark(Journal* journal, std::string name, float seconds) {
  co_await WaitSeconds(seconds);
  journal->push_back(name);
}

Routine WaitRealThenMark(Journal* journal, std::string name, float seconds) {
  co_await WaitRealSeconds(seconds);
  journal->push_back(name);
}

Routine MarkEveryFrame(Journal* journal, std::string name, int frames) {
  for (int i = 0; i < frames; ++i) {
    journal->push_back(name + std::to_string(i));
    co_await NextFrame();
  }
}

Routine GuardedWait(bool* destroyed, bool* resumed) {
  Guard guard{destroyed};
  co_await WaitSeconds(1);
  *resumed = true;
}

class RoutineTest : public FrameLoopTest {
 protected:
  Scheduler& scheduler = Scheduler::Instance();
  int owner = 0;  // any address serves as an owner
};

TEST_F(RoutineTest, WaitSecondsResumesAfterThatMuchGameTime) {
  Journal journal;
  scheduler.Start(&owner, WaitThenMark(&journal, "done", 0.5f));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(RunUntil([&] { return !journal.empty(); }), 30);
}

TEST_F(RoutineTest, TimeScaleTwoHalvesGameWaitsButNotRealWaits) {
  struct Case {
    bool real;
    float scale;
    int frames;
  };
  // One second is 60 frames at scale 1; a game wait takes 60 / scale, so 20 at scale 3, and a real
  // wait stays at 60.
  for (const Case c :
       {Case{false, 1, 60}, Case{false, 2, 30}, Case{false, 3, 20}, Case{true, 2, 60}, Case{true, 3, 60}}) {
    Time::SetTimeScale(c.scale);
    Journal journal;
    scheduler.Start(&owner, c.real ? WaitRealThenMark(&journal, "x", 1) : WaitThenMark(&journal, "x", 1));
    EXPECT_EQ(RunUntil([&] { return !journal.empty(); }), c.frames) << c.real << " x" << c.scale;
  }
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  Journal journal;
  scheduler.Start(&owner, MarkEveryFrame(&journal, "f", 3));
  EXPECT_EQ(journal, (Journal{"f0"}));
  RunFrame();
  RunFrame();
  EXPECT_EQ(journal, (Journal{"f0", "f1", "f2"}));
  // The loop ends with a NextFrame after f2, so a third frame is needed before the routine
  // finishes and leaves the scheduler.
  RunFrame();
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, ResumesInStartOrderOncePerFrame) {
  Journal journal;
  scheduler.Start(&owner, MarkEveryFrame(&journal, "a", 3));
  scheduler.Start(&owner, MarkEveryFrame(&journal, "b", 3));
  RunFrames(2);
  EXPECT_EQ(journal, (Journal{"a0", "b0", "a1", "b1", "a2", "b2"}));
}

Routine StartsAnother(Journal* journal, const void* owner) {
  co_await NextFrame();
  Scheduler::Instance().Start(owner, MarkEveryFrame(journal, "child", 2));
  journal->push_back("parent");
}

TEST_F(RoutineTest, ARoutineStartedDuringTheTickWaitsForTheNextOne) {
  Journal journal;
  scheduler.Start(&owner, StartsAnother(&journal, &owner));
  RunFrame();
  // Start runs the child up to its first wait inside the parent's tick, hence child0 before
  // parent. child1 is missing because the child is not resumed again in that tick.
  EXPECT_EQ(journal, (Journal{"child0", "parent"}));
  RunFrame();
  EXPECT_EQ(journal, (Journal{"child0", "parent", "child1"}));
}

TEST_F(RoutineTest, KilledWithItsOwnerNeverResumesAndItsLocalsDie) {
  bool destroyed = false;
  bool resumed = false;
  int other = 0;
  bool otherResumed = false;
  bool otherDestroyed = false;
  scheduler.Start(&owner, GuardedWait(&destroyed, &resumed));
  scheduler.Start(&other, GuardedWait(&otherDestroyed, &otherResumed));
  RunFrames(10);
  scheduler.KillOwnedBy(&owner);
  EXPECT_TRUE(destroyed);
  // 10 + 120 frames are more than the 60 both waits need, so a routine still alive would have
  // resumed by now.
  RunFrames(120);
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(otherResumed);
}

Routine DestroysItsOwner(const void* owner, bool* after) {
  co_await NextFrame();
  Scheduler::Instance().KillOwnedBy(owner);  // as a panel that destroys itself at once
  co_await NextFrame();
  *after = true;
}

// The kill comes from inside the running coroutine, which still goes on to its next co_await and
// is dropped there instead of being resumed.
TEST_F(RoutineTest, ARoutineKillingItsOwnOwnerStopsAtItsNextWait) {
  bool after = false;
  scheduler.Start(&owner, DestroysItsOwner(&owner, &after));
  RunFrames(5);
  EXPECT_FALSE(after);
  EXPECT_EQ(scheduler.Count(), 0u);
}

Routine KillsOther(const void* victim) {
  co_await NextFrame();
  Scheduler::Instance().KillOwnedBy(victim);
}

TEST_F(RoutineTest, KillingALaterRoutineDuringTheTickSkipsIt) {
  int victim = 0;
  Journal journal;
  // KillsOther must be started first, because routines resume in start order; the other way round
  // the victim would write v1 before it was killed.
  scheduler.Start(&owner, KillsOther(&victim));
  scheduler.Start(&victim, MarkEveryFrame(&journal, "v", 5));
  RunFrames(3);
  EXPECT_EQ(journal, (Journal{"v0"}));
}

TEST_F(RoutineTest, StopEndsOneRoutine) {
  Journal journal;
  const RoutineId a = scheduler.Start(&owner, MarkEveryFrame(&journal, "a", 5));
  scheduler.Start(&owner, MarkEveryFrame(&journal, "b", 2));
  EXPECT_TRUE(scheduler.IsRunning(a));
  scheduler.Stop(a);
  EXPECT_FALSE(scheduler.IsRunning(a));
  RunFrames(3);
  EXPECT_EQ(journal, (Journal{"a0", "b0", "b1"}));
}

Routine WaitsUntil(bool* flag, Journal* journal) {
  co_await WaitUntil([flag] { return *flag; });
  journal->push_back("seen");
}

TEST_F(RoutineTest, WaitUntilTestsOncePerFrame) {
  bool flag = false;
  Journal journal;
  scheduler.Start(&owner, WaitsUntil(&flag, &journal));
  RunFrames(5);
  EXPECT_TRUE(journal.empty());
  flag = true;
  RunFrame();
  EXPECT_EQ(journal, (Journal{"seen"}));

  Journal immediate;
  scheduler.Start(&owner, WaitsUntil(&flag, &immediate));  // already true: no frame lost
  EXPECT_EQ(immediate, (Journal{"seen"}));
}

Routine WaitsForTween(float* value, Journal* journal) {
  // The target is the value's own address, which lets a test kill this tween with KillTarget.
  Tween t = Tween::To(
      value, [value] { return *value; }, [value](float v) { *value = v; }, 1, 0.25f);
  co_await t;
  journal->push_back("tween over");
}

TEST_F(RoutineTest, AwaitingATweenResumesTheFrameAfterItEnds) {
  float value = 0;
  Journal journal;
  scheduler.Start(&owner, WaitsForTween(&value, &journal));
  // 0.25 s are 15 frames. In the 15th the scheduler ticks while the tween still plays, and the
  // tween ends after it, so the routine goes on in the 16th.
  RunFrames(15);
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(journal.empty());  // routines run before tweens within a frame
  RunFrame();
  EXPECT_EQ(journal, (Journal{"tween over"}));
}

TEST_F(RoutineTest, AwaitingAKilledTweenResumesToo) {
  float value = 0;
  Journal journal;
  scheduler.Start(&owner, WaitsForTween(&value, &journal));
  RunFrames(3);
  // A kill ends the await just as a normal end does; otherwise the routine would hang forever.
  TweenManager::Instance().KillTarget(&value);
  RunFrame();
  EXPECT_EQ(journal, (Journal{"tween over"}));
}

Routine Inner(Journal* journal) {
  journal->push_back("inner start");
  co_await WaitSeconds(0.1f);
  journal->push_back("inner end");
}

Routine Outer(Journal* journal) {
  journal->push_back("outer start");
  co_await Inner(journal);
  journal->push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutinesRunAsStepsOfTheirParent) {
  Journal journal;
  scheduler.Start(&owner, Outer(&journal));
  EXPECT_EQ(journal, (Journal{"outer start", "inner start"}));
  EXPECT_NE(scheduler.DebugDump().find("routine > WaitSeconds 0.10"), std::string::npos);
  // 0.1 s are 6 frames, and the parent goes on in the very frame its child ends, without losing
  // one.
  RunFrames(6);
  EXPECT_EQ(journal, (Journal{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, NestedRoutineDiesWithItsParentsOwner) {
  bool destroyed = false;
  bool resumed = false;
  struct Holder {
    static Routine Parent(bool* d, bool* r) { co_await GuardedWait(d, r); }
  };
  scheduler.Start(&owner, Holder::Parent(&destroyed, &resumed));
  // Start has already run the child up to its wait, so its guard exists; destroying the parent's
  // frame destroys the child and sets the flag.
  scheduler.KillOwnedBy(&owner);
  EXPECT_TRUE(destroyed);
  RunFrames(90);
  EXPECT_FALSE(resumed);
}

Routine AllOf(Journal* journal, float* value) {
  Tween t = Tween::To(
      value, [value] { return *value; }, [value](float v) { *value = v; }, 1, 0.5f);
  co_await WaitForAll(WaitThenMark(journal, "short", 0.1f), WaitThenMark(journal, "long", 0.3f), t);
  journal->push_back("all");
}

TEST_F(RoutineTest, WaitForAllWaitsForTheLastOfRoutinesAndTweens) {
  Journal journal;
  float value = 0;
  scheduler.Start(&owner, AllOf(&journal, &value));
  // The parts take 6, 18 and 30 frames. The tween ends after the routines of frame 30 have run, so
  // "all" comes in frame 31, which is 25 + 6.
  RunFrames(25);
  EXPECT_EQ(journal, (Journal{"short", "long"}));
  RunFrames(6);
  EXPECT_EQ(journal, (Journal{"short", "long", "all"}));
  EXPECT_EQ(value, 1);
}

Routine AnyOf(Journal* journal, bool* slowDestroyed, bool* slowResumed) {
  co_await WaitForAny(WaitThenMark(journal, "fast", 0.1f), GuardedWait(slowDestroyed, slowResumed));
  journal->push_back("any");
  // Keeps this routine alive for 2 s more, so that the slow wait's guard must have been destroyed
  // by WaitForAny and not by the end of its parent.
  co_await WaitSeconds(2);
}

TEST_F(RoutineTest, WaitForAnyStopsAtTheFirstAndDestroysTheRest) {
  Journal journal;
  bool slowDestroyed = false;
  bool slowResumed = false;
  scheduler.Start(&owner, AnyOf(&journal, &slowDestroyed, &slowResumed));
  RunFrames(7);
  EXPECT_EQ(journal, (Journal{"fast", "any"}));
  EXPECT_TRUE(slowDestroyed);
  RunFrames(120);
  EXPECT_FALSE(slowResumed);
}

Routine NamedCapture(Journal* journal) {
  auto text = std::make_shared<std::string>("a long string that does not fit inline storage");
  auto ready = [text] { return !text->empty(); };  // named before the co_await
  // The predicate holds already, so the suspension comes from NextFrame; a capture released twice
  // would have freed the text before the last line reads it.
  co_await WaitUntil(std::move(ready));
  co_await NextFrame();
  journal->push_back(*text);
}

TEST_F(RoutineTest, PredicatesNamedBeforeTheAwaitKeepTheirCaptures) {
  Journal journal;
  scheduler.Start(&owner, NamedCapture(&journal));
  RunFrames(2);
  EXPECT_EQ(journal, (Journal{"a long string that does not fit inline storage"}));
}

Routine Throws() {
  co_await NextFrame();
  throw std::runtime_error("castle data missing");
}

TEST_F(RoutineTest, AThrowingRoutineEndsWithAnErrorLineAndOthersGoOn) {
  LogCapture log;
  Journal journal;
  scheduler.Start(&owner, Throws(), "Siege.Start");
  scheduler.Start(&owner, MarkEveryFrame(&journal, "m", 3));
  RunFrames(3);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Siege.Start"));
  EXPECT_TRUE(log.Contains(Log::Level::Error, "castle data missing"));
  EXPECT_EQ(journal.size(), 3u);
  EXPECT_EQ(scheduler.Count(), 0u);
}

Routine RethrownThroughParent(Journal* journal) {
  try {
    // The exception is thrown during the tick of the first frame and surfaces here at the
    // co_await, so an ordinary try block catches it.
    co_await Throws();
  } catch (const std::runtime_error&) {
    journal->push_back("caught");
  }
}

TEST_F(RoutineTest, ANestedRoutinesErrorReachesItsParent) {
  Journal journal;
  scheduler.Start(&owner, RethrownThroughParent(&journal));
  RunFrames(2);
  EXPECT_EQ(journal, (Journal{"caught"}));
}

TEST_F(RoutineTest, DebugDumpNamesEveryLiveRoutineAndItsWait) {
  Journal journal;
  scheduler.Start(&owner, WaitThenMark(&journal, "x", 2), "TitlePanel.Show");
  bool flag = false;
  scheduler.Start(nullptr, WaitsUntil(&flag, &journal), "MapPanel.WaitForClose");
  const std::string dump = scheduler.DebugDump();
  EXPECT_NE(dump.find("TitlePanel.Show"), std::string::npos);
  EXPECT_NE(dump.find("WaitSeconds 2.00"), std::string::npos);
  EXPECT_NE(dump.find("MapPanel.WaitForClose"), std::string::npos);
  EXPECT_NE(dump.find("WaitUntil"), std::string::npos);
}

TEST_F(RoutineTest, StepDrivesARoutineWithoutTheScheduler) {
  Journal journal;
  Routine r = MarkEveryFrame(&journal, "s", 2);
  EXPECT_FALSE(r.IsDone());
  EXPECT_TRUE(journal.empty());  // created suspended
  // The first step writes s0 and stops at NextFrame. Only a new frame lets a step go further: the
  // next one writes s1, and the one after that leaves the loop and returns true.
  EXPECT_FALSE(r.Step());
  EXPECT_FALSE(r.Step());  // same frame: NextFrame not over
  Time::BeginFrame(testing::kStep);
  EXPECT_FALSE(r.Step());
  Time::BeginFrame(testing::kStep);
  EXPECT_TRUE(r.Step());
  EXPECT_EQ(journal, (Journal{"s0", "s1"}));
}

}  // namespace
}  // namespace eng
