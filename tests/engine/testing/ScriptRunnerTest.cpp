/*
 * Plays small text scripts against the engine's test screen and checks how a run ends: passed,
 * stopped at a failed step, or refused as unreadable. Run parses a script and hands it to the
 * runner, which logs its steps to one stream and its failures to another. The tests then compare
 * the returned status, both streams and the screen's tap count, which shows whether a tap really
 * arrived. Failing steps are kept in a table and go through one parameterised test, each placed
 * between a good step and a tap that must not happen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/testing/EngineScreenFixture.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/TestLabel.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class ScriptRunnerTest : public EngineScreenFixture {
 protected:
  // Both streams are emptied first, so a check on their text sees the latest run alone. The name
  // "test.txt" is the one the messages carry.
  int Run(const std::string& text) {
    out.str({});
    err.str({});
    return runner.Run(eng::Script::Parse(text), "test.txt");
  }

  std::ostringstream out, err;
  // Built from the two streams, so it must stay declared after them: members are initialised in
  // the order of declaration.
  eng::ScriptRunner runner{driver, out, err};
};

TEST_F(ScriptRunnerTest, PlaysEveryStepAndPrintsIt) {
  const auto shot = world.Folder() / "runner-test.png";
  const int status =
      Run("# the test screen, played by a script\n"
          "waitfor GameCanvas/EngineTestScreen\n"
          "expect-visible **/controls/tapButton\n"
          "expect-hidden **/popupTemplate\n"
          "tap **/controls/tapButton\n"
          "expect-text **/tapCountText タップ 1回\n"
          "expect-text **/daysText \"経過 12日\"\n"
          "expect-text **/daysText 経過 <color=#0000C8>12</color>日\n"
          "tap **/openButton\n"
          "waitfor **/Popup 2\n"
          "expect-exists **/Popup/window/pageText\n"
          "tap-until-gone **/Popup\n"
          "waitgone **/Popup\n"
          "wait 0.5\n"
          "advance-clock 86400\n"
          "screenshot " +
          shot.string() + "\n");
  EXPECT_EQ(status, eng::ScriptRunner::kPassed) << err.str();
  EXPECT_THAT(out.str(), HasSubstr("[line 2] waitfor GameCanvas/EngineTestScreen\n"));
  EXPECT_THAT(out.str(), HasSubstr("[line 12] tap-until-gone **/Popup\n"));
  EXPECT_THAT(out.str(), HasSubstr("test.txt: passed, 15 steps"));
  EXPECT_EQ(screen->TapCount(), 1);
  EXPECT_TRUE(std::filesystem::exists(shot));
}

struct FailingStep {
  const char* line;
  const char* causePart;
};
// GoogleTest finds PrintTo through the argument's namespace, so it has to stay in the same
// namespace as FailingStep.
void PrintTo(const FailingStep& c, std::ostream* os) { *os << TestLabel(c.line); }

class ScriptRunnerFailingStep : public ScriptRunnerTest, public testing::WithParamInterface<FailingStep> {};

TEST_P(ScriptRunnerFailingStep, StopsThereNamingLineAndNode) {
  const FailingStep& c = GetParam();
  const int status = Run(std::string("wait 0.1\n\n") + c.line + "\ntap **/controls/tapButton\n");
  EXPECT_EQ(status, eng::ScriptRunner::kStepFailed);
  EXPECT_THAT(err.str(), HasSubstr(std::string("FAILED line 3: ") + c.line + ": "));
  EXPECT_THAT(err.str(), HasSubstr(c.causePart));
  EXPECT_THAT(out.str(), Not(HasSubstr("[line 4]"))) << "nothing runs after a failed step";
  EXPECT_EQ(screen->TapCount(), 0);
}

// Some rows fix rules that are easy to miss. The pattern タップ fails against "タップ 0回", so a pattern
// has to match the whole text and not a part of it. A missing node fails expect-hidden as well, so
// a mistyped path cannot pass for a hidden node. For expect-visible, a missing node and an
// invisible one give different causes.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptRunnerFailingStep,
    testing::Values(
        FailingStep{"expect-text **/tapCountText タップ 5回",
                    "**/tapCountText: expected \"タップ 5回\" but the text is \"タップ 0回\""},
        FailingStep{"expect-text **/controls/tapButton タップ", "**/controls/tapButton has no text"},
        FailingStep{"expect-text **/nothing x", "**/nothing does not exist"},
        FailingStep{"expect-text-matches **/tapCountText タップ [1-9]回",
                    "**/tapCountText: expected a text matching \"タップ [1-9]回\" but the text is "
                    "\"タップ 0回\""},
        FailingStep{"expect-text-matches **/tapCountText タップ", "expected a text matching"},
        FailingStep{"expect-text-matches **/nothing .*", "**/nothing does not exist"},
        FailingStep{"expect-exists **/Popup", "**/Popup does not exist"},
        FailingStep{"expect-visible **/popupTemplate/window",
                    "**/popupTemplate/window exists but is not visible"},
        FailingStep{"expect-visible **/Popup", "**/Popup does not exist"},
        FailingStep{"expect-hidden **/controls/openButton", "**/controls/openButton is visible"},
        FailingStep{"expect-hidden **/Popup", "**/Popup does not exist"},
        FailingStep{"waitfor **/Popup 0.5", "**/Popup did not appear within 0.5 s"},
        FailingStep{"waitgone **/header 0.25", "**/header is still there after 0.25 s"},
        FailingStep{"tap **/popupTemplate/window", "**/popupTemplate/window is inactive"}));

TEST_F(ScriptRunnerTest, TapAtTapsWhateverTakesTapsAtTheCanvasPoint) {
  const eng::Vec2 centre = NodeAt("controls/tapButton").Rect().WorldRect().Center();
  const std::string line = "tap-at " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\n";
  // The same line is played twice, so the count must reach 2. The pattern accepts any number; the
  // exact count is checked on the screen below.
  EXPECT_EQ(Run(line + line + "expect-text-matches **/tapCountText \"タップ [0-9]+回\"\n"),
            eng::ScriptRunner::kPassed)
      << err.str();
  EXPECT_EQ(screen->TapCount(), 2);
}

TEST_F(ScriptRunnerTest, TapAtWhereNothingTakesTapsFails) {
  EXPECT_EQ(Run("tap-at -50 -50\n"), eng::ScriptRunner::kStepFailed);
  // The point is printed back without padding decimals, as (-50, -50).
  EXPECT_THAT(err.str(), HasSubstr("FAILED line 1: tap-at -50 -50: nothing takes taps at (-50, -50)"));
}

TEST_F(ScriptRunnerTest, ABrokenScriptRunsNothingAndListsEveryBrokenLine) {
  const uint64_t frames = eng::Time::FrameCount();
  const int status = Run("tap **/controls/tapButton\nwait soon\ntap\nwaitfor **/x 1\nexpect-txt a b\n");
  EXPECT_EQ(status, eng::ScriptRunner::kUnreadable);
  EXPECT_THAT(err.str(), HasSubstr("test.txt:2: SECONDS is not a number: 'soon'"));
  EXPECT_THAT(err.str(), HasSubstr("test.txt:3: missing PATH"));
  EXPECT_THAT(err.str(), HasSubstr("test.txt:5: unknown command 'expect-txt'"));
  EXPECT_EQ(eng::Time::FrameCount(), frames);
  EXPECT_EQ(screen->TapCount(), 0);
}

TEST_F(ScriptRunnerTest, AMissingScriptFileIsUnreadable) {
  // An unreadable file gives the same status as a script with broken lines; the message tells the
  // two apart.
  EXPECT_EQ(runner.RunFile("/nonexistent/script.txt"), eng::ScriptRunner::kUnreadable);
  EXPECT_THAT(err.str(), HasSubstr("cannot read script /nonexistent/script.txt"));
}

}  // namespace
