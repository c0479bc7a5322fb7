/*
 * Checks how the program's arguments become a CommandLine: the mode, the options, the error text
 * and the arguments passed on to a subcommand. ParseArgs builds an argv as the system would, with
 * the program name first. A table covers the plain options, and separate tests cover the
 * subcommands, whose results point back into that argv.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/testing/TestLabel.h"

namespace {

// The strings and the pointer array are static because a result's subArgv points into them after
// the return. Each call overwrites both, so read one result's subArgv before parsing again.
CommandLine ParseArgs(std::vector<std::string> args) {
  static std::vector<std::string> storage;
  storage = std::move(args);
  storage.insert(storage.begin(), "tomokaze");
  static std::vector<char*> argv;
  // Pointers are collected only once the strings are in their final place, since inserting the
  // program name moves them.
  argv.clear();
  for (auto& a : storage) argv.push_back(a.data());
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

// Rejected arguments also give mode Help, so errorPart is what separates a refusal from a plain
// request for help.
struct Case {
  std::vector<std::string> args;
  CommandLine::Mode mode;
  std::string dataDir;
  std::string script;
  std::string errorPart;  // empty: accepted
};
// GoogleTest finds this by name and prints a failing case as the command line it stands for.
void PrintTo(const Case& c, std::ostream* os) {
  std::string joined = "tomokaze";
  for (const auto& a : c.args) joined += " " + a;
  *os << TestLabel(joined);
}

class CommandLineCase : public testing::TestWithParam<Case> {};

TEST_P(CommandLineCase, Parses) {
  const Case& c = GetParam();
  CommandLine cmd = ParseArgs(c.args);
  EXPECT_EQ(cmd.mode, c.mode);
  EXPECT_EQ(cmd.dataDir, c.dataDir);
  EXPECT_EQ(cmd.script, c.script);
  if (c.errorPart.empty())
    EXPECT_EQ(cmd.error, "");
  else
    EXPECT_NE(cmd.error.find(c.errorPart), std::string::npos) << cmd.error;
}

using M = CommandLine::Mode;
// Rejected cases expect an empty dataDir and script. "--data-directory" shows that a longer word
// starting like a known option is not taken for it, and "--headless --help" that asking for help
// waives the need for a script.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineCase,
    testing::Values(
        Case{{}, M::Window, "", "", ""}, Case{{"--data-dir", "/tmp/d"}, M::Window, "/tmp/d", "", ""},
        Case{{"--headless", "--data-dir", "/tmp/d", "--script", "a.txt"}, M::Headless, "/tmp/d", "a.txt", ""},
        Case{{"--script=a.txt", "--data-dir=/tmp/d", "--headless"}, M::Headless, "/tmp/d", "a.txt", ""},
        Case{{"--headless"}, M::Help, "", "", "--headless needs --script"},
        Case{{"--script", "a.txt"}, M::Help, "", "", "only with --headless"},
        Case{{"--headless", "--script"}, M::Help, "", "", "--script needs a value"},
        Case{{"--data-dir="}, M::Help, "", "", "--data-dir needs a value"},
        Case{{"--fullscreen"}, M::Help, "", "", "unknown argument '--fullscreen'"},
        Case{{"--data-directory", "x"}, M::Help, "", "", "unknown argument"},
        Case{{"--keep-data-dir"}, M::Help, "", "", "--keep-data-dir goes only with --headless"},
        Case{{"--version"}, M::Version, "", "", ""}, Case{{"--headless", "--help"}, M::Help, "", "", ""}));

TEST(CommandLine, AHeadlessRunKeepsItsFreshDataFolderOnlyWhenAsked) {
  EXPECT_FALSE(ParseArgs({"--headless", "--script", "a.txt"}).keepDataDir);
  const CommandLine kept = ParseArgs({"--headless", "--keep-data-dir", "--script", "a.txt"});
  EXPECT_EQ(kept.error, "");
  EXPECT_EQ(kept.mode, M::Headless);
  EXPECT_TRUE(kept.keepDataDir);
}

TEST(CommandLine, SaveSubcommandGetsTheRestOfTheArgumentsAndKeepsTheDataDirBeforeIt) {
  CommandLine cmd = ParseArgs({"--data-dir", "/tmp/d", "save", "dump", "--help"});
  ASSERT_EQ(cmd.mode, M::SaveTool);
  EXPECT_EQ(cmd.dataDir, "/tmp/d");
  // The three are "save", "dump" and "--help". Once a subcommand is met, parsing stops, so this
  // --help belongs to the save tool and does not turn the mode into Help.
  ASSERT_EQ(cmd.subArgc, 3);
  EXPECT_STREQ(cmd.subArgv[0], "save");
  EXPECT_STREQ(cmd.subArgv[2], "--help");

  EXPECT_EQ(ParseArgs({"--script", "save"}).mode, M::Help) << "--script save names a script file";
  EXPECT_NE(ParseArgs({"--headless", "save", "dump"}).error, "");
}

// The simulator and the demo play on saves of their own: a data folder is refused.
TEST(CommandLine, SimulateAndDemoGetTheRestOfTheArgumentsAndNoDataDir) {
  for (const char* sub : {"simulate", "demo"}) {
    CommandLine cmd = ParseArgs({sub, "--region", "4"});
    // Wrapped in a std::string so that the text is compared and not two pointers.
    EXPECT_EQ(cmd.mode, std::string(sub) == "demo" ? M::Demo : M::Simulate);
    ASSERT_EQ(cmd.subArgc, 3);
    EXPECT_STREQ(cmd.subArgv[0], sub);
    EXPECT_NE(ParseArgs({"--data-dir", "/tmp/d", sub}).error, "") << sub;
    EXPECT_NE(ParseArgs({"--headless", sub}).error, "") << sub;
  }
}

}  // namespace
