// Time limits around waits: the result tells whether the wait finished, and a wait
// cut short is gone for good.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "FrameLoop.h"
#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Timeout.h"

namespace eng {
namespace {

using testing::FrameLoopTest;
using testing::RunFrame;
using testing::RunFrames;
using testing::RunUntil;

struct Guard {
  // The flag must outlive the routine that holds the guard, because the destructor writes through
  // this pointer.
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

Routine WaitThenFlag(float seconds, bool* destroyed, bool* resumed) {
  Guard guard{destroyed};
  co_await WaitSeconds(seconds);
  *resumed = true;
}

// The result stays empty until the limited wait is over, then holds true for finished or false for
// timed out, so a test can tell waiting from failing.
Routine Limited(Routine inner, float limit, std::optional<bool>* result) {
  *result = co_await WithTimeout(std::move(inner), limit);
}

// The completion comes by value, yet completing the test's own handle ends this wait: copies share
// one state.
Routine LimitedCompletion(Completion<> completion, float limit, std::optional<bool>* result) {
  *result = co_await WithTimeout(completion, limit);
}

Routine LimitedReal(Completion<> completion, float limit, std::optional<bool>* result) {
  *result = co_await WithRealTimeout(completion, limit);
}

class TimeoutTest : public FrameLoopTest {
 protected:
  Scheduler& scheduler = Scheduler::Instance();
  int owner = 0;
};

TEST_F(TimeoutTest, TheResultTellsWhetherTheWaitFinishedInTime) {
  struct Case {
    float wait;
    float limit;
    bool finished;
    int frames;  // until the limited wait resumes
  };
  // The equal 0.5 s case shows that a wait ending on the same frame as its limit counts as
  // finished. In the last two cases the result is there when Start returns; even at limit 0 the
  // inner routine has run up to its wait, since otherwise no guard would exist to set destroyed.
  for (const Case c : {Case{0.5f, 1, true, 30}, Case{1, 0.5f, false, 30}, Case{0.5f, 0.5f, true, 30},
                       Case{0, 1, true, 0}, Case{1, 0, false, 0}}) {
    bool destroyed = false;
    bool resumed = false;
    std::optional<bool> result;
    scheduler.Start(&owner, Limited(WaitThenFlag(c.wait, &destroyed, &resumed), c.limit, &result));
    EXPECT_EQ(RunUntil([&] { return result.has_value(); }), c.frames) << c.wait << " in " << c.limit;
    EXPECT_EQ(result, c.finished) << c.wait << " in " << c.limit;
    EXPECT_EQ(resumed, c.finished) << "a wait cut short never goes on";
    EXPECT_TRUE(destroyed) << "the inner wait is destroyed either way";
  }
}

TEST_F(TimeoutTest, AFiredTimeOutLeavesNothingToComplete) {
  Completion<> tapped("test.Tapped");
  std::optional<bool> result;
  scheduler.Start(&owner, LimitedCompletion(tapped, 5, &result));
  // 5 s at 60 frames per second are 300 frames.
  EXPECT_EQ(RunUntil([&] { return result.has_value(); }), 300);
  EXPECT_EQ(result, false);
  EXPECT_EQ(scheduler.Count(), 0u);
  tapped.Complete();  // late: no one waits any more
  RunFrames(2);
  EXPECT_EQ(result, false);
}

TEST_F(TimeoutTest, ACompletionInTimeResumesOnTheFrameItWouldWithoutTheLimit) {
  Completion<> tapped;
  std::optional<bool> result;
  scheduler.Start(&owner, LimitedCompletion(tapped, 5, &result));
  RunFrames(10);
  tapped.Callback()();
  // Completing does not resume the waiter inside the callback; it goes on in the next scheduler
  // tick.
  EXPECT_FALSE(result);
  RunFrame();
  EXPECT_EQ(result, true);
}

TEST_F(TimeoutTest, TheRealClockVariantIgnoresTheTimeScale) {
  Time::SetTimeScale(3);
  Completion<> saved;
  std::optional<bool> game;
  std::optional<bool> real;
  scheduler.Start(&owner, LimitedCompletion(saved, 1, &game));
  scheduler.Start(&owner, LimitedReal(saved, 1, &real));
  EXPECT_EQ(RunUntil([&] { return game.has_value(); }), 20);
  // Counts on from frame 20: the game limit of 1 s ended after 60 / 3 frames, the real one needs
  // all 60, so 40 remain.
  EXPECT_EQ(RunUntil([&] { return real.has_value(); }), 40);
  EXPECT_EQ(game, false);
  EXPECT_EQ(real, false);
}

TEST_F(TimeoutTest, OwnerDeathDestroysTheInnerWaitToo) {
  bool destroyed = false;
  bool resumed = false;
  std::optional<bool> result;
  scheduler.Start(&owner, Limited(WaitThenFlag(1, &destroyed, &resumed), 2, &result));
  RunFrames(10);
  scheduler.KillOwnedBy(&owner);
  EXPECT_TRUE(destroyed);
  RunFrames(120);
  EXPECT_FALSE(resumed);
  // A killed wait reports neither outcome; the result stays empty.
  EXPECT_FALSE(result);
}

Routine Throws() {
  co_await NextFrame();
  throw std::runtime_error("the castle record is missing");
}

Routine CatchesLimited(std::optional<std::string>* caught) {
  // The message is copied into a string because what() points into an exception that ends with the
  // handler.
  try {
    co_await WithTimeout(Throws(), 1);
  } catch (const std::runtime_error& e) {
    *caught = e.what();
  }
}

TEST_F(TimeoutTest, AnErrorOfTheInnerRoutineReachesTheAwait) {
  std::optional<std::string> caught;
  scheduler.Start(&owner, CatchesLimited(&caught));
  RunFrame();
  EXPECT_EQ(caught, "the castle record is missing");
}

TEST_F(TimeoutTest, DebugDumpShowsTheLimitAndTheInnerWait) {
  Completion<> tapped("NewComerPanel.Proceed");
  std::optional<bool> result;
  scheduler.Start(&owner, LimitedCompletion(tapped, 5, &result), "NewComer");
  // 60 frames use up 1 s of the 5 s limit, which gives the 4.00 left in the dump.
  RunFrames(60);
  EXPECT_NE(
      scheduler.DebugDump().find("timeout [WaitSeconds 5.00 (4.00 left)] > Completion NewComerPanel.Proceed"),
      std::string::npos)
      << scheduler.DebugDump();
}

}  // namespace
}  // namespace eng
