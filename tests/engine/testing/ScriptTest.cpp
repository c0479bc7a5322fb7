/*
 * Checks how Script::Parse turns text into steps and errors, without a screen or a runner. One
 * table lists lines that must parse, with the fields expected of the step; another lists lines
 * that must be refused, with a part of the message. The single tests cover what a table of lone
 * lines cannot: line numbers across comments and blank lines, several errors in one script, and
 * the canvas point of tap-at.
 */
#include <gtest/gtest.h>

#include "engine/testing/Script.h"
#include "engine/testing/TestLabel.h"

namespace eng {
namespace {

using Command = ScriptStep::Command;

// Every field is compared for every row, so a row also states what its command leaves unset: an
// empty path or text and 0 seconds.
struct GoodLine {
  const char* line;
  Command command;
  const char* path;
  const char* text;
  double seconds;
};
// It must share the namespace of GoodLine, or GoogleTest will not find it and prints the raw bytes
// instead.
void PrintTo(const GoodLine& c, std::ostream* os) { *os << TestLabel(c.line); }

class ScriptGoodLine : public testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLine, ParsesCommandAndArguments) {
  const GoodLine& c = GetParam();
  Script script = Script::Parse(c.line);
  // The streamed message is evaluated only when the assertion fails, so Errors()[0] is not touched
  // for a script without errors.
  ASSERT_TRUE(script.Ok()) << script.Errors()[0].message;
  // This has to be an ASSERT, because the lines below index the first step.
  ASSERT_EQ(script.Steps().size(), 1u);
  const ScriptStep& step = script.Steps()[0];
  EXPECT_EQ(step.command, c.command);
  EXPECT_EQ(step.path, c.path);
  EXPECT_EQ(step.text, c.text);
  EXPECT_DOUBLE_EQ(step.seconds, c.seconds);
  EXPECT_EQ(step.line, 1);
}

// Unquoted text runs to the end of the line: inner blanks stay, trailing ones go, and a # in it is
// text and not a comment. Quotes keep outer blanks, allow an empty text and turn escapes into
// characters, so a backslash and n in the script become a line break. An omitted timeout takes the
// constant of its command. Negative seconds are accepted by advance-clock, as in -3600, while wait
// refuses them.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptGoodLine,
    testing::Values(
        GoodLine{"tap GameCanvas/TitlePanel/startButton", Command::Tap, "GameCanvas/TitlePanel/startButton",
                 "", 0},
        GoodLine{"  tap\t**/Shiro_*/button  ", Command::Tap, "**/Shiro_*/button", "", 0},
        GoodLine{"tap \"GameCanvas/a b/c\"", Command::Tap, "GameCanvas/a b/c", "", 0},
        GoodLine{"tap-until-gone **/HelpPanel", Command::TapUntilGone, "**/HelpPanel", "",
                 Script::kDefaultTapUntilGoneTimeout},
        GoodLine{"tap-until-gone **/HelpPanel 30", Command::TapUntilGone, "**/HelpPanel", "", 30},
        GoodLine{"wait 1.5", Command::Wait, "", "", 1.5}, GoodLine{"wait 0", Command::Wait, "", "", 0},
        GoodLine{"waitfor GameCanvas/MapPanel", Command::WaitFor, "GameCanvas/MapPanel", "",
                 Script::kDefaultWaitTimeout},
        GoodLine{"waitfor GameCanvas/MapPanel 2.5", Command::WaitFor, "GameCanvas/MapPanel", "", 2.5},
        GoodLine{"waitgone GameCanvas/TitlePanel 4", Command::WaitGone, "GameCanvas/TitlePanel", "", 4},
        GoodLine{"expect-text **/daysText 12日", Command::ExpectText, "**/daysText", "12日", 0},
        GoodLine{"expect-text **/title 天下 統一  ", Command::ExpectText, "**/title", "天下 統一", 0},
        GoodLine{"expect-text **/title \"  two\\nlines \\\"q\\\" \\\\ \"", Command::ExpectText, "**/title",
                 "  two\nlines \"q\" \\ ", 0},
        GoodLine{"expect-text **/note \"\"", Command::ExpectText, "**/note", "", 0},
        GoodLine{"expect-text **/kome <color=#0000C8>3</color>日 # not a comment", Command::ExpectText,
                 "**/kome", "<color=#0000C8>3</color>日 # not a comment", 0},
        GoodLine{"expect-text-matches **/daysText [0-9]+日", Command::ExpectTextMatches, "**/daysText",
                 "[0-9]+日", 0},
        GoodLine{"expect-text-matches **/kome \"a|b \"", Command::ExpectTextMatches, "**/kome", "a|b ", 0},
        GoodLine{"expect-exists GameCanvas/A", Command::ExpectExists, "GameCanvas/A", "", 0},
        GoodLine{"expect-visible GameCanvas/A", Command::ExpectVisible, "GameCanvas/A", "", 0},
        GoodLine{"expect-hidden GameCanvas/A", Command::ExpectHidden, "GameCanvas/A", "", 0},
        GoodLine{"type abc-1_X", Command::Type, "", "abc-1_X", 0},
        GoodLine{"type \"a b\\bc\\n\"", Command::Type, "", "a b\bc\n", 0},
        GoodLine{"advance-clock 86400", Command::AdvanceClock, "", "", 86400},
        GoodLine{"advance-clock -3600", Command::AdvanceClock, "", "", -3600},
        GoodLine{"screenshot out/title screen.png", Command::Screenshot, "out/title screen.png", "", 0}));

TEST(Script, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  // The text starts with a UTF-8 byte order mark, has one CRLF ending and lacks a final line
  // break. The mark must not hide the # that follows it.
  Script script = Script::Parse(
      "\xEF\xBB\xBF# opening\n"
      "\n"
      "waitfor GameCanvas/TitlePanel\r\n"
      "   # indented comment\n"
      "tap GameCanvas/TitlePanel/startButton");
  ASSERT_TRUE(script.Ok());
  ASSERT_EQ(script.Steps().size(), 2u);
  EXPECT_EQ(script.Steps()[0].line, 3);
  // Compared without the carriage return, so a script saved with CRLF endings reports the same
  // source as one with LF.
  EXPECT_EQ(script.Steps()[0].source, "waitfor GameCanvas/TitlePanel");
  EXPECT_EQ(script.Steps()[1].line, 5);
}

struct BadLine {
  const char* line;
  // A part of the message is enough, so its wording around that part can change without touching
  // the table.
  const char* messagePart;
};
void PrintTo(const BadLine& c, std::ostream* os) { *os << TestLabel(c.line); }

class ScriptBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLine, IsRefusedWithItsLineAndCause) {
  const BadLine& c = GetParam();
  Script script = Script::Parse(std::string("wait 1\n") + c.line + "\nwait 2\n");
  ASSERT_FALSE(script.Ok());
  ASSERT_EQ(script.Errors().size(), 1u);
  EXPECT_EQ(script.Errors()[0].line, 2);
  EXPECT_NE(script.Errors()[0].message.find(c.messagePart), std::string::npos) << script.Errors()[0].message;
}

// A number must fill its whole word, so 1s is refused, and inf is refused although common C
// parsers accept it. An empty FILE is an error while an empty TEXT is allowed. A pattern is
// checked while parsing, so a broken one such as [0-9 stops the script before a step has run.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLine,
    testing::Values(
        BadLine{"tapp GameCanvas/A", "unknown command 'tapp'"}, BadLine{"tap", "missing PATH"},
        BadLine{"tap GameCanvas/A GameCanvas/B", "unexpected 'GameCanvas/B'"},
        BadLine{"wait", "missing SECONDS"}, BadLine{"wait soon", "SECONDS is not a number: 'soon'"},
        BadLine{"wait 1s", "SECONDS is not a number: '1s'"}, BadLine{"wait -1", "must not be negative"},
        BadLine{"wait inf", "not a number"}, BadLine{"waitfor GameCanvas/A later", "TIMEOUT is not a number"},
        BadLine{"waitgone GameCanvas/A 1 2", "unexpected '2'"},
        BadLine{"expect-text GameCanvas/A", "missing TEXT"},
        BadLine{"expect-text GameCanvas/A \"open", "unterminated quote"},
        BadLine{"expect-text \"GameCanvas/A", "unterminated quote in PATH"},
        BadLine{"expect-text GameCanvas/A \"x\" y", "unexpected 'y'"}, BadLine{"screenshot", "missing FILE"},
        BadLine{"screenshot \"\"", "FILE is empty"}, BadLine{"advance-clock", "missing SECONDS"},
        BadLine{"tap-at 375", "missing Y"}, BadLine{"tap-at left 40", "X is not a number: 'left'"},
        BadLine{"tap-at 1 2 3", "unexpected '3'"}, BadLine{"expect-text-matches **/a", "missing REGEX"},
        BadLine{"expect-text-matches **/a [0-9", "REGEX is not a valid regular expression: '[0-9'"},
        BadLine{"expect-text-matches **/a (a", "not a valid regular expression"}));

TEST(Script, TapAtReadsACanvasPoint) {
  Script script = Script::Parse("tap-at 375 -40.5");
  ASSERT_TRUE(script.Ok()) << script.Errors()[0].message;
  EXPECT_EQ(script.Steps()[0].command, Command::TapAt);
  EXPECT_FLOAT_EQ(script.Steps()[0].point.x, 375);
  // The value -40.5 covers a sign and a fraction at once.
  EXPECT_FLOAT_EQ(script.Steps()[0].point.y, -40.5);
}

TEST(Script, ReportsEveryBrokenLine) {
  Script script = Script::Parse("tap\nwait 1\nwaitfor\nfly away\n");
  ASSERT_EQ(script.Errors().size(), 3u);
  EXPECT_EQ(script.Errors()[0].line, 1);
  EXPECT_EQ(script.Errors()[1].line, 3);
  EXPECT_EQ(script.Errors()[2].line, 4);
}

}  // namespace
}  // namespace eng
