// One-shot completions: finished by callbacks, awaited by routines, safe when the
// routine or the completion goes first.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FrameLoop.h"
#include "engine/core/Completion.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

using testing::FrameLoopTest;
using testing::RunFrame;
using testing::RunFrames;

using Journal = std::vector<std::string>;

struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

Routine AwaitValue(Completion<int> completion, std::optional<int>* got) { *got = co_await completion; }

Routine AwaitGuarded(Completion<> completion, bool* destroyed, bool* resumed) {
  Guard guard{destroyed};
  co_await completion;
  *resumed = true;
}

class CompletionTest : public FrameLoopTest {
 protected:
  Scheduler& scheduler = Scheduler::Instance();
  int owner = 0;  // any address serves as an owner
};

TEST_F(CompletionTest, ACallbackResumesTheAwaitingRoutineOnTheNextTick) {
  Completion<int> chosen("test.Chosen");
  std::optional<int> got;
  scheduler.Start(&owner, AwaitValue(chosen, &got));
  RunFrames(3);
  EXPECT_FALSE(got);

  const std::function<void(int)> callback = chosen.Callback();
  callback(405);  // from a button, a tween's end, a panel's Show...
  EXPECT_TRUE(chosen.IsDone());
  EXPECT_FALSE(got) << "routines only resume in the scheduler's tick";
  RunFrame();
  EXPECT_EQ(got, 405);
}

TEST_F(CompletionTest, CompletedBeforeTheAwaitDoesNotSuspend) {
  Completion<int> chosen;
  chosen.Complete(7);
  std::optional<int> got;
  scheduler.Start(&owner, AwaitValue(chosen, &got));
  EXPECT_EQ(got, 7);
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(CompletionTest, ASecondCompletionIsIgnoredWithAWarning) {
  LogCapture log;
  Completion<int> chosen("test.Chosen");
  std::optional<int> got;
  scheduler.Start(&owner, AwaitValue(chosen, &got));
  chosen.Complete(1);
  chosen.Callback()(2);
  RunFrame();
  EXPECT_EQ(got, 1);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "completion 'test.Chosen' completed again"));
}

TEST_F(CompletionTest, AnAwaiterWhoseOwnerDiesNeverResumesAndLetsGo) {
  bool destroyed = false;
  bool resumed = false;
  std::function<void()> callback;
  {
    Completion<> closed;
    callback = closed.Callback();
    scheduler.Start(&owner, AwaitGuarded(closed, &destroyed, &resumed));
    RunFrames(2);
    scheduler.KillOwnedBy(&owner);
    EXPECT_TRUE(destroyed);
    closed.Complete();  // the completion outlives the routine: completed to no one
    RunFrames(2);
    EXPECT_FALSE(resumed);
  }
  // Every handle and awaiter is gone: the callback finds nothing and does nothing.
  callback();
  RunFrames(2);
  EXPECT_FALSE(resumed);
}

TEST_F(CompletionTest, ACallbackOutlivingEverythingIsHarmless) {
  std::function<void(int)> callback = Completion<int>().Callback();
  callback(3);
  SUCCEED();
}

TEST_F(CompletionTest, EveryAwaiterOfOneCompletionResumes) {
  Completion<int> chosen;
  std::optional<int> first;
  std::optional<int> second;
  scheduler.Start(&owner, AwaitValue(chosen, &first));
  scheduler.Start(&owner, AwaitValue(chosen, &second));
  Completion<int> copy = chosen;  // a handle: copies share the state
  copy.Complete(9);
  RunFrame();
  EXPECT_EQ(first, 9);
  EXPECT_EQ(second, 9);
}

// Two routines hand a turn back and forth, each awaiting what the other completes;
// the child runs nested inside the parent.
Routine Answer(Completion<int> question, Completion<int> answer, Journal* journal) {
  const int asked = co_await question;
  journal->push_back("child heard " + std::to_string(asked));
  co_await NextFrame();
  answer.Complete(asked * 2);
}

Routine Ask(Completion<int> question, Completion<int> answer, Journal* journal) {
  Scheduler::Instance().Start(nullptr, Answer(question, answer, journal), "answer");
  co_await NextFrame();
  question.Complete(21);
  const int answered = co_await answer;
  journal->push_back("parent heard " + std::to_string(answered));
}

Routine Outer(Journal* journal) {
  Completion<int> question("question");
  Completion<int> answer("answer");
  co_await Ask(question, answer, journal);
  journal->push_back("outer done");
}

TEST_F(CompletionTest, NestedRoutinesAwaitEachOther) {
  Journal journal;
  scheduler.Start(&owner, Outer(&journal));
  RunFrame();  // asked; the child, started later, is polled after the parent and hears it
  EXPECT_EQ(journal, (Journal{"child heard 21"}));
  RunFrame();  // the child answers, after the parent was polled
  EXPECT_EQ(journal, (Journal{"child heard 21"}));
  RunFrame();  // the parent hears it and the outer routine goes on at once
  EXPECT_EQ(journal, (Journal{"child heard 21", "parent heard 42", "outer done"}));
  EXPECT_EQ(scheduler.Count(), 0u);
}

Routine BothClosed(Completion<> notice, Completion<> tips, Journal* journal) {
  co_await WaitForAll(notice, tips);
  journal->push_back("both");
}

Routine ClosedOrTimeUp(Completion<> notice, float seconds, Journal* journal) {
  co_await WaitForAny(notice, WaitSeconds(seconds));
  journal->push_back("either");
}

TEST_F(CompletionTest, GroupsTakeCompletionsAndOtherWaits) {
  Completion<> notice;
  Completion<> tips;
  Journal journal;
  scheduler.Start(&owner, BothClosed(notice, tips, &journal));
  scheduler.Start(&owner, ClosedOrTimeUp(tips, 1, &journal));
  notice.Complete();
  RunFrames(5);
  EXPECT_TRUE(journal.empty());
  tips.Complete();
  RunFrame();
  EXPECT_EQ(journal, (Journal{"both", "either"}));

  journal.clear();
  scheduler.Start(&owner, ClosedOrTimeUp(Completion<>(), 0.5f, &journal));
  EXPECT_EQ(testing::RunUntil([&] { return !journal.empty(); }), 30);
}

TEST_F(CompletionTest, DebugDumpNamesTheCompletion) {
  Completion<> closed("NoticePanel.Closed");
  bool destroyed = false;
  bool resumed = false;
  scheduler.Start(&owner, AwaitGuarded(closed, &destroyed, &resumed), "Opening");
  EXPECT_NE(scheduler.DebugDump().find("Opening [owner "), std::string::npos);
  EXPECT_NE(scheduler.DebugDump().find("]: Completion NoticePanel.Closed"), std::string::npos);
  scheduler.KillOwnedBy(&owner);  // while the guard's flag still exists
}

}  // namespace
}  // namespace eng
