// Every headless script the project shows or keeps plays to its end on a fresh
// install: the scripts in tests/scripts/ and every ```script block of docs/*.md, so
// an example in the documentation cannot drift away from the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/Script.h"
#include "engine/testing/ScriptRunner.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

struct ScriptCase {
  std::string name;  // file, and the block's first line for documentation blocks
  std::string text;
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

const fs::path kSource = TOMOKAZE_SOURCE_DIR;

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The ```script blocks of a Markdown page.
std::vector<ScriptCase> DocumentationBlocks(const fs::path& page) {
  std::vector<ScriptCase> blocks;
  std::istringstream lines(TestWorld::ReadFile(page));
  int number = 0;
  bool inBlock = false;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (!inBlock && line == "```script") {
      inBlock = true;
      blocks.push_back({fs::relative(page, kSource).string() + ":" + std::to_string(number + 1), ""});
    } else if (inBlock && line.rfind("```", 0) == 0) {
      inBlock = false;
    } else if (inBlock) {
      blocks.back().text += line + "\n";
    }
  }
  return blocks;
}

std::vector<ScriptCase> AllScripts() {
  std::vector<ScriptCase> cases;
  for (const fs::path& file : FilesIn(kSource / "tests" / "scripts", ".txt"))
    cases.push_back({fs::relative(file, kSource).string(), TestWorld::ReadFile(file)});
  for (const fs::path& page : FilesIn(kSource / "docs", ".md"))
    for (ScriptCase& block : DocumentationBlocks(page)) cases.push_back(std::move(block));
  return cases;
}

// Runs in the world's folder, so files a script writes (screenshots) go with it.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~WorkingFolder() { fs::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  fs::path previous_;
};

class ScriptFiles : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptFiles, PlayToTheirEndOnAFreshInstall) {
  const ScriptCase& c = GetParam();
  TestWorld world = TestWorld::Builder().WithRealMasterData().WithPinnedClock().Launched().Build();
  WorkingFolder folder(world.Folder());
  std::ostringstream out, err;
  eng::ScriptRunner runner(world.Driver(), out, err);
  EXPECT_EQ(runner.Run(eng::Script::Parse(c.text), c.name), eng::ScriptRunner::kPassed)
      << out.str() << err.str();
}

std::string TestName(const testing::TestParamInfo<ScriptCase>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Committed, ScriptFiles, testing::ValuesIn(AllScripts()), TestName);

TEST(ScriptFiles, TheFirstLaunchScriptAndADocumentationExampleAreFound) {
  const std::vector<ScriptCase> cases = AllScripts();
  auto named = [&cases](const std::string& part) {
    return std::any_of(cases.begin(), cases.end(),
                       [&part](const ScriptCase& c) { return c.name.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(named("tests/scripts/first-launch.txt"));
  EXPECT_TRUE(named("docs/scripts.md:"));
}

}  // namespace
