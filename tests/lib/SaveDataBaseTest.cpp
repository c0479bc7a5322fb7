/*
 * Checks the save store against real files in a test directory, from single values up to the
 * encrypted document on disk. The store keeps ordered pairs of key and text; Save turns them into
 * one JSON object with the arrays "keys" and "values", encrypts it and writes it as Base64 behind
 * a byte order mark. Constructing a store reads that file, so a test prepares the file first and
 * opens afterwards, or calls Load again. A file that can't be decoded leaves an empty store that
 * still works in memory but refuses to save.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/InventoryElem.h"
#include "engine/core/Log.h"
#include "lib/SaveData.h"
#include "lib/SaveDataBase.h"
#include "support/TestWorld.h"

namespace {

// The UTF-8 byte order mark, three bytes long; the tests below cut it off or compare it with that
// length.
constexpr const char* kBom = "\xEF\xBB\xBF";

// A file holding this plain document, encrypted as the game writes it.
void WriteDocument(const TestWorld& dir, const std::string& json) {
  TestWorld::WriteFile(dir.SaveFile(), kBom + Crypt::Encrypt(json, Crypt::DefaultKey()));
}

// Two digits for each byte, high half first: 0xEF gives 14 and 15, thus "ef". The loop variable is
// unsigned because a negative char would index before the start of digits.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

class SaveDataBaseTest : public ::testing::Test {
 protected:
  // Each call builds a new store from the same path, so a second Open sees only what reached the
  // disk, not what an earlier store holds in memory.
  SaveDataBase Open() { return SaveDataBase(dir.DataDirPrefix(), SaveData::fileName, Crypt::DefaultKey()); }
  TestWorld dir = TestWorld::Builder().Build();
};

}  // namespace

TEST_F(SaveDataBaseTest, AccessorsFollowTheirSemanticsTable) {
  auto db = Open();
  db.SetString("text", "七");
  db.SetString("notNumber", "abc");
  db.SetInt("negative", -42);
  db.SetFloat("real", 2.5f);
  EXPECT_EQ(db.GetString("text"), "七");
  EXPECT_EQ(db.GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(db.GetInt("negative", 7), -42);
  EXPECT_EQ(db.GetJsonString("negative"), "-42");
  EXPECT_EQ(db.GetInt("absent", 7), 7);
  // The default is for absent keys only. A key that is present but whose text is no number reads
  // as 0.
  EXPECT_EQ(db.GetInt("notNumber", 7), 0);  // not the default
  // The stored text is that of 2.5, which is not a whole number; it isn't cut down to 2 but reads
  // as 0.
  EXPECT_EQ(db.GetInt("real", 7), 0);
  EXPECT_FLOAT_EQ(db.GetFloat("real", 9), 2.5f);
  EXPECT_FLOAT_EQ(db.GetFloat("negative", 9), -42.0f);
  EXPECT_FLOAT_EQ(db.GetFloat("notNumber", 9), 0.0f);
  EXPECT_FLOAT_EQ(db.GetFloat("absent", 9), 9.0f);
  db.SetInt("text", 3);  // a present key is replaced, not added
  EXPECT_EQ(db.GetInt("text"), 3);
  // "text" was written again after the others and still comes first: replacing a value keeps the
  // key's place.
  EXPECT_THAT(db.Keys(), ::testing::ElementsAre("text", "notNumber", "negative", "real"));
  db.Remove("notNumber");
  db.Remove("absent");
  EXPECT_THAT(db.Keys(), ::testing::ElementsAre("text", "negative", "real"));
  EXPECT_FALSE(db.GetJsonString("notNumber").has_value());
}

TEST_F(SaveDataBaseTest, AnEmptyKeyIsRejectedExceptByContainsKey) {
  auto db = Open();
  EXPECT_FALSE(db.ContainsKey(""));
  // Each call is tried on its own, so one that fails to throw is reported without keeping the rest
  // from running.
  const std::vector<std::function<void()>> calls = {
      [&] { db.GetInt(""); },
      [&] { db.SetInt("", 1); },
      [&] { db.GetString(""); },
      [&] { db.SetString("", "x"); },
      [&] { db.GetFloat(""); },
      [&] { db.SetList("", std::vector<int>{}); },
      [&] { db.GetList("", std::vector<int>{}); },
      [&] { db.Remove(""); },
  };
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error for an empty key";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "invalid key!!");
    }
  }
}

TEST_F(SaveDataBaseTest, ListsAreStoredAsTargetObjects) {
  auto db = Open();
  db.SetList("ints", std::vector<int>{3, -1, 2});
  db.SetList("texts", std::vector<std::string>{"5,20", "名"});
  db.SetList("items", std::vector<InventoryElem>{{100, 3}, {110, 1}});
  db.SetList("empty", std::vector<int>{});
  EXPECT_EQ(db.GetJsonString("ints"), R"({"target":[3,-1,2]})");
  EXPECT_EQ(db.GetJsonString("texts"), R"({"target":["5,20","名"]})");
  EXPECT_EQ(db.GetJsonString("items"), R"({"target":[{"itemId":100,"num":3},{"itemId":110,"num":1}]})");
  EXPECT_EQ(db.GetJsonString("empty"), R"({"target":[]})");

  EXPECT_THAT(db.GetList("ints", std::vector<int>{9}), ::testing::ElementsAre(3, -1, 2));
  EXPECT_THAT(db.GetList("texts", std::vector<std::string>{}), ::testing::ElementsAre("5,20", "名"));
  EXPECT_THAT(db.GetList("items", std::vector<InventoryElem>{}),
              ::testing::ElementsAre(InventoryElem{100, 3}, InventoryElem{110, 1}));
  // An empty list that was saved differs from one never saved: this returns no elements, while the
  // absent key below returns the default 9.
  EXPECT_TRUE(db.GetList("empty", std::vector<int>{9}).empty());  // stored empty, not the default
  EXPECT_THAT(db.GetList("absent", std::vector<int>{9}), ::testing::ElementsAre(9));
}

TEST_F(SaveDataBaseTest, AStoredValueOfTheWrongShapeReadsAsAnEmptyList) {
  auto db = Open();
  // In turn: no wrapping object, a target that is no array, a wrong element among good ones, a
  // fraction, a number above the int limit of 2147483647, text that is no JSON, and nested arrays.
  // One bad element costs the whole list: [1,"x"] doesn't give back the 1.
  const char* damaged[] = {"[1,2]",
                           "{\"target\":3}",
                           "{\"target\":[1,\"x\"]}",
                           "{\"target\":[1.5]}",
                           "{\"target\":[9999999999]}",
                           "not json",
                           "{\"target\":[[[[[[[[[[1]]]]]]]]]]}"};
  for (const char* text : damaged) {
    db.SetString("list", text);
    // A new capture for each text, so a warning from an earlier round can't satisfy the check.
    eng::LogCapture log;
    EXPECT_TRUE(db.GetList("list", std::vector<int>{7}).empty()) << text;
    EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "list")) << text;
  }
  // The itemId is the text "100" instead of a number; it is not converted, and the list reads as
  // empty.
  db.SetString("item", R"({"target":[{"itemId":"100","num":1}]})");
  EXPECT_TRUE(db.GetList("item", std::vector<InventoryElem>{}).empty());
}

TEST_F(SaveDataBaseTest, RecordsRoundTripThroughSetClass) {
  auto db = Open();
  db.SetClass("record", InventoryElem{120, 4});
  // A single record is stored as its own object, without the "target" wrapper that lists get.
  EXPECT_EQ(db.GetJsonString("record"), R"({"itemId":120,"num":4})");
  EXPECT_EQ(db.GetClass("record", InventoryElem{}), (InventoryElem{120, 4}));
  EXPECT_EQ(db.GetClass("absent", InventoryElem{1, 2}), (InventoryElem{1, 2}));
}

TEST_F(SaveDataBaseTest, SaveWritesTheVersionAndReopensWithTheSamePairsInOrder) {
  {
    // The inner scope ends the first store before the file is opened again, so the pairs checked
    // below can only come from disk.
    auto db = Open();
    db.SetString("b", "2");
    db.SetString("a", "1");
    db.SetList("list", std::vector<int>{1, 2});
    ASSERT_TRUE(db.Save());
  }
  const std::string bytes = TestWorld::ReadFile(dir.SaveFile());
  EXPECT_EQ(bytes.substr(0, 3), kBom);
  // The Base64 text is one unbroken line, the form that the openssl test further down reads with
  // -A.
  EXPECT_EQ(bytes.find('\n'), std::string::npos);
  auto reopened = Open();
  EXPECT_FALSE(reopened.IsLoadError());
  // The pairs come back in the order they were set, not sorted, and Save adds the version after
  // them.
  EXPECT_THAT(reopened.Keys(), ::testing::ElementsAre("b", "a", "list", "SAVE_DATA_VERSION"));
  EXPECT_EQ(reopened.GetString("SAVE_DATA_VERSION"), "100");
  EXPECT_THAT(reopened.GetList("list", std::vector<int>{}), ::testing::ElementsAre(1, 2));
}

TEST_F(SaveDataBaseTest, SavingTwiceWithoutAChangeGivesByteIdenticalFiles) {
  auto db = Open();
  db.SetInt("PPKEY__PLAY_COUNT", 3);
  ASSERT_TRUE(db.Save());
  const std::string first = TestWorld::ReadFile(dir.SaveFile());
  // The first save added the version key; this one must replace it in place. The same document
  // under the same key and initialization vector then encrypts to the same bytes.
  ASSERT_TRUE(db.Save());
  EXPECT_EQ(TestWorld::ReadFile(dir.SaveFile()), first);
}

TEST_F(SaveDataBaseTest, LoadsTheShorterOfKeysAndValuesAndAFileWithoutBom) {
  // Pairs are matched up to the shorter array: "c" has no value and is dropped, and in the second
  // document the spare value "2" has no key.
  WriteDocument(dir, R"({"keys":["a","b","c"],"values":["1","2"]})");
  auto db = Open();
  EXPECT_FALSE(db.IsLoadError());
  EXPECT_THAT(db.Keys(), ::testing::ElementsAre("a", "b"));

  TestWorld::WriteFile(dir.SaveFile(),
                       Crypt::Encrypt(R"({"keys":["x"],"values":["1","2"]})", Crypt::DefaultKey()));
  // Load replaces what the store held, so "a" and "b" are gone and only "x" remains.
  db.Load();
  EXPECT_FALSE(db.IsLoadError());
  EXPECT_THAT(db.Keys(), ::testing::ElementsAre("x"));
}

TEST_F(SaveDataBaseTest, NoFileIsAnEmptyStoreAndTheFirstSaveCreatesIt) {
  auto db = Open();
  // A missing file counts as a fresh start, not as a load error; otherwise the first save would be
  // refused.
  EXPECT_FALSE(db.IsLoadError());
  EXPECT_TRUE(db.Keys().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.SaveFile()));
  EXPECT_TRUE(db.Save());
  EXPECT_TRUE(std::filesystem::exists(dir.SaveFile()));
}

TEST_F(SaveDataBaseTest, AFileThatCannotBeDecodedOpensInLoadErrorModeAndIsNeverOverwritten) {
  struct Case {
    std::string bytes;
    const char* cause;
  };
  // Ordered by how far decoding gets: no content, Base64, decryption with another key, JSON
  // syntax, the document's shape, and last the single keys and values.
  const Case cases[] = {
      {"", "holds no document"},
      {kBom, "holds no document"},
      {"%%% not base64 %%%", "not Base64"},
      {kBom + Crypt::Encrypt(R"({"keys":[],"values":[]})", {std::string(32, 'w'), std::string(16, 'w')}),
       "does not decrypt"},
      {kBom + Crypt::Encrypt("", Crypt::DefaultKey()), "holds no document"},
      {kBom + Crypt::Encrypt("keys=values", Crypt::DefaultKey()), "not JSON"},
      {kBom + Crypt::Encrypt(R"(["keys","values"])", Crypt::DefaultKey()), "not a JSON object"},
      {kBom + Crypt::Encrypt(R"({"keys":["a"]})", Crypt::DefaultKey()), "\"keys\" and \"values\""},
      {kBom + Crypt::Encrypt(R"({"keys":["a"],"values":[1]})", Crypt::DefaultKey()), "not a string"},
      {kBom + Crypt::Encrypt(R"({"keys":["a","b","a"],"values":["1","2","3"]})", Crypt::DefaultKey()),
       "listed twice"},
      {kBom + Crypt::Encrypt(R"({"keys":[""],"values":["1"]})", Crypt::DefaultKey()), "empty key"},
  };
  for (const auto& c : cases) {
    TestWorld::WriteFile(dir.SaveFile(), c.bytes);
    // The capture has to exist before Open, because the warning is logged while the store is being
    // constructed.
    eng::LogCapture log;
    auto db = Open();
    EXPECT_TRUE(db.IsLoadError()) << c.cause;
    EXPECT_NE(db.LoadErrorReason().find(c.cause), std::string::npos) << db.LoadErrorReason();
    EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, c.cause)) << c.cause;
    // Nothing is kept from a rejected file, not even its good pairs: with the keys a, b, a the
    // store is empty and doesn't hold "b".
    EXPECT_TRUE(db.Keys().empty());
    // The game keeps running on the in-memory store, but the file stays as it was.
    db.SetInt("PPKEY__PLAY_COUNT", 1);
    EXPECT_EQ(db.GetInt("PPKEY__PLAY_COUNT"), 1);
    EXPECT_FALSE(db.Save());
    EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "isLoadError_. skip save."));
    EXPECT_EQ(TestWorld::ReadFile(dir.SaveFile()), c.bytes) << c.cause;
  }
}

TEST_F(SaveDataBaseTest, AFolderInPlaceOfTheFileIsALoadError) {
  // Creates a directory under the save file's own name, so the path exists but can't be read as a
  // file.
  std::filesystem::create_directories(dir.SaveFile());
  auto db = Open();
  EXPECT_TRUE(db.IsLoadError());
  EXPECT_FALSE(db.Save());
  EXPECT_TRUE(std::filesystem::is_directory(dir.SaveFile()));
}

TEST_F(SaveDataBaseTest, TheReadableCopyIsTheIndentedPlainDocument) {
  auto db = Open();
  db.SetWriteReadableCopy(true);
  db.SetInt("PPKEY__DAYS", 12);
  ASSERT_TRUE(db.Save());
  EXPECT_EQ(db.ReadableCopyPath(), dir.DataDirPrefix() + "tessel.json");
  const std::string copy = TestWorld::ReadFile(db.ReadableCopyPath());
  EXPECT_NE(copy.find('\n'), std::string::npos);
  const auto doc = nlohmann::json::parse(copy);
  EXPECT_EQ(doc["keys"], nlohmann::json({"PPKEY__DAYS", "SAVE_DATA_VERSION"}));
  EXPECT_EQ(doc["values"], nlohmann::json({"12", "100"}));

  // The old copy is deleted first, so if one exists after the next save, that save must have
  // written it.
  std::filesystem::remove(db.ReadableCopyPath());
  db.SetWriteReadableCopy(false);
  ASSERT_TRUE(db.Save());
  EXPECT_FALSE(std::filesystem::exists(db.ReadableCopyPath()));
}

// The file format is the openssl command line's: anyone with the key can read a save.
TEST_F(SaveDataBaseTest, ASaveDecryptsWithTheOpensslCommandLine) {
  if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
  {
    SaveDataBase db(dir.DataDirPrefix(), SaveData::fileName);  // the key of the settings: the default
    db.SetInt("PPKEY__PLAY_COUNT", 2);
    db.SetList("PPKEY__OWNED_SHIRO_LIST", std::vector<int>{11, 12});
    db.SetList("PPKEY__HISTORY", std::vector<std::string>{"1,0,11"});
    ASSERT_TRUE(db.Save());
  }
  const auto body = dir.DataDir() / "body.b64";
  // The mark is not part of the Base64 text, so openssl gets the file from its fourth byte on.
  TestWorld::WriteFile(body, TestWorld::ReadFile(dir.SaveFile()).substr(3));  // without the BOM
  // -K and -iv take the raw key and vector in hex, so no password or salt is involved; -A makes
  // openssl accept the Base64 as one long line.
  const std::string command = "openssl enc -aes-256-cbc -d -base64 -A -K " + Hex(Crypt::GetCodeA()) +
                              " -iv " + Hex(Crypt::GetCodeB()) + " -in '" + body.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string plain;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) plain.append(buffer, n);
  // The exit status of openssl arrives only here; it is nonzero when decryption fails, for example
  // on wrong padding.
  ASSERT_EQ(pclose(pipe), 0) << command;

  const auto doc = nlohmann::json::parse(plain);
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc.size(), 2u);
  EXPECT_EQ(doc["keys"], nlohmann::json({"PPKEY__PLAY_COUNT", "PPKEY__OWNED_SHIRO_LIST", "PPKEY__HISTORY",
                                         "SAVE_DATA_VERSION"}));
  // Each value is a text, even for numbers and lists: a list is JSON inside a JSON string, so it
  // has to be parsed a second time.
  EXPECT_EQ(doc["values"], nlohmann::json({"2", R"({"target":[11,12]})", R"({"target":["1,0,11"]})", "100"}));
  // Comparing with dump works because nlohmann's default object sorts its members by name, and
  // "keys" comes before "values" in the file too.
  EXPECT_EQ(plain, doc.dump());  // compact, nothing after the document
}
