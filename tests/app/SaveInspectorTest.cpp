/*
 * Runs the save command in-process against a save written by the game's own store, then checks its
 * status, output and error text. Status 0 means the save file opens, 1 that it does not, and 2 a
 * usage error. Several tests damage the file on purpose and also check that inspecting it changes
 * nothing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/SaveInspector.h"
#include "lib/SaveData.h"
#include "support/TestWorld.h"

namespace {

struct Result {
  int status;
  std::string out, err;
};

// Takes the arguments by value because the command wants writable char pointers; they point into
// this copy, which lives until the call is over.
Result RunSave(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  const int status = RunSaveCommand(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

class SaveInspectorTest : public ::testing::Test {
 protected:
  // Sets four keys, while the check tests count five in the file: the store adds one itself. A
  // second call in the same test also leaves a last-good copy beside the save.
  void WriteGameSave() {
    SaveDataBase db(dir.DataDirPrefix(), SaveData::fileName);
    db.SetInt("PPKEY__PLAY_COUNT", 3);
    db.SetList("PPKEY__OWNED_SHIRO_LIST", std::vector<int>{11, 12});
    db.SetList("PPKEY__KOBAN_LIST", std::vector<std::string>{"5,20"});
    // Valid JSON but without a "target" list, so the dump has to show it as the plain string it
    // is.
    db.SetString("PPKEY__SENGOKU_NAME", "{\"not\":\"a list\"}");
    ASSERT_TRUE(db.Save());
  }
  TestWorld dir = TestWorld::Builder().Build();
};

}  // namespace

TEST_F(SaveInspectorTest, DumpPrintsTheStoreWithListsDecoded) {
  WriteGameSave();
  const auto before = TestWorld::ReadFile(dir.SaveFile());
  const auto r = RunSave({"save", "dump", dir.SaveFile().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // The ordered type keeps the keys as printed. Plain nlohmann::json would sort them, putting
  // PPKEY__KOBAN_LIST ahead of PPKEY__PLAY_COUNT and defeating the file order check below.
  const auto doc = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(doc["PPKEY__PLAY_COUNT"], "3");
  EXPECT_EQ(doc["PPKEY__OWNED_SHIRO_LIST"]["target"], nlohmann::json({11, 12}));
  EXPECT_EQ(doc["PPKEY__KOBAN_LIST"]["target"], nlohmann::json({"5,20"}));
  EXPECT_EQ(doc["PPKEY__SENGOKU_NAME"], "{\"not\":\"a list\"}");  // only list values are decoded
  EXPECT_EQ(doc.begin().key(), "PPKEY__PLAY_COUNT");              // file order
  EXPECT_EQ(TestWorld::ReadFile(dir.SaveFile()), before);
}

TEST_F(SaveInspectorTest, CheckSaysWhetherAFileOpensAndWhyNot) {
  WriteGameSave();
  auto r = RunSave({"save", "check", dir.SaveFile().string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("opens (5 keys, version 100)"), std::string::npos) << r.out;

  // All seven letters belong to the Base64 alphabet; it is the length, not a multiple of four,
  // that rules the text out.
  TestWorld::WriteFile(dir.SaveFile(), "garbage");
  r = RunSave({"save", "check", dir.SaveFile().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("does not open: the text is not Base64"), std::string::npos) << r.err;
  EXPECT_EQ(TestWorld::ReadFile(dir.SaveFile()), "garbage");  // never repaired or replaced

  r = RunSave({"save", "dump", (dir.DataDir() / "missing.log").string()});
  EXPECT_EQ(r.status, 1);
}

TEST_F(SaveInspectorTest, CheckNamesTheLastGoodCopyToo) {
  const std::string lastGood = (dir.DataDir() / "tessel.last-good.log").string();
  WriteGameSave();
  auto r = RunSave({"save", "check", dir.SaveFile().string()});
  EXPECT_EQ(r.status, 0);
  // After a single save there is no last-good copy yet. That is reported on the error stream but
  // leaves the status at 0, since the save file itself opens.
  EXPECT_NE(r.err.find(lastGood + ": no file can be read there"), std::string::npos) << r.err;

  WriteGameSave();  // the second save keeps the first as the last-good copy
  TestWorld::WriteFile(dir.SaveFile(), "garbage");
  r = RunSave({"save", "check", dir.SaveFile().string()});
  EXPECT_EQ(r.status, 1) << "the status is the save file's";
  EXPECT_NE(r.err.find(dir.SaveFile().string() + ": does not open"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find(lastGood + ": opens (5 keys, version 100)"), std::string::npos) << r.out;

  // An empty copy must be told apart from an absent one, hence a message different from the one
  // expected above.
  TestWorld::WriteFile(lastGood, "");
  r = RunSave({"save", "check"});
  EXPECT_NE(r.err.find(lastGood + ": does not open: the file holds no document"), std::string::npos) << r.err;
}

TEST_F(SaveInspectorTest, TheDefaultFileIsTheSaveOfTheDataDirectory) {
  WriteGameSave();
  EXPECT_EQ(RunSave({"save", "check"}).status, 0);
}

TEST_F(SaveInspectorTest, UsageErrors) {
  // In turn: no action, an unknown action, and one file too many.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"save"}, {"save", "fix"}, {"save", "dump", "a", "b"}}) {
    const auto r = RunSave(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage"), std::string::npos);
  }
}

// A value nested 100000 levels deep could exhaust the stack of code that walks it recursively, so
// it must come back as its original text. The second value breaks off in the middle of its list
// and is likewise shown unchanged. Both are strings in the output, so parsing that output here
// meets no deep nesting.
TEST(ReadableSaveJson, DeeplyNestedValuesAreShownAsText) {
  const std::string deep = "{\"target\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  const std::string text = ReadableSaveJson({{"k", deep}, {"bad", "{\"target\":[1,"}});
  const auto doc = nlohmann::json::parse(text);
  EXPECT_EQ(doc["k"], deep);
  EXPECT_EQ(doc["bad"], "{\"target\":[1,");
}
