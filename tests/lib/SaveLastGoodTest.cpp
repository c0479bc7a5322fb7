// The save's safety net: a failed encryption never touches the file, every save
// keeps the file it replaces as the last-good copy, and a damaged file is settled
// by going back to that copy or by starting anew, with the damaged file set aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "lib/SaveData.h"
#include "lib/SaveDataBase.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* kDamaged = "%%% not a save %%%";

class SaveLastGoodTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Clock::SetFixed(eng::DateTime::FromParts(2024, 5, 15, 9, 30).Ticks()); }
  void TearDown() override { eng::Clock::Reset(); }

  SaveDataBase Open() { return SaveDataBase(dir.DataDirPrefix(), SaveData::fileName, Crypt::DefaultKey()); }
  std::filesystem::path LastGood() const { return dir.DataDir() / "tessel.last-good.log"; }
  std::filesystem::path SetAside() const { return dir.DataDir() / "tessel.damaged-20240515-093000.log"; }

  // Two saves: plays 1, then plays 2; the second keeps the first as the last-good copy.
  void SaveTwoStates() {
    auto db = Open();
    db.SetInt("PPKEY__PLAY_COUNT", 1);
    ASSERT_TRUE(db.Save());
    first = TestWorld::ReadFile(dir.SaveFile());
    db.SetInt("PPKEY__PLAY_COUNT", 2);
    ASSERT_TRUE(db.Save());
  }

  TestWorld dir = TestWorld::Builder().Build();
  std::string first;
};

}  // namespace

TEST_F(SaveLastGoodTest, AFailedEncryptionLeavesTheFileAsItWasAndSaysSo) {
  // A store opened before the file existed, with a key the cipher refuses.
  SaveDataBase broken(dir.DataDirPrefix(), SaveData::fileName, Crypt::Key{"short", "iv"});
  eng::LogCapture log;
  broken.SetInt("PPKEY__PLAY_COUNT", 9);
  EXPECT_FALSE(broken.Save());
  EXPECT_FALSE(std::filesystem::exists(dir.SaveFile())) << "no bare byte-order mark in place of a save";
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "could not be encrypted"));

  SaveTwoStates();
  const std::string good = TestWorld::ReadFile(dir.SaveFile());
  EXPECT_FALSE(broken.Save());
  EXPECT_EQ(TestWorld::ReadFile(dir.SaveFile()), good);
  EXPECT_EQ(TestWorld::ReadFile(LastGood()), first);
  EXPECT_FALSE(Open().IsLoadError());
}

TEST_F(SaveLastGoodTest, EverySaveKeepsTheFileItReplacesAsTheLastGoodCopy) {
  {
    auto db = Open();
    db.SetInt("PPKEY__PLAY_COUNT", 1);
    ASSERT_TRUE(db.Save());
    EXPECT_FALSE(std::filesystem::exists(LastGood())) << "the first save has nothing to keep";
  }
  SaveTwoStates();
  EXPECT_EQ(TestWorld::ReadFile(LastGood()), first) << "the same format, byte for byte";
  std::string why;
  EXPECT_TRUE(Open().LastGoodOpens(why)) << why;

  // A store that reopens the file keeps it in turn.
  const std::string second = TestWorld::ReadFile(dir.SaveFile());
  auto db = Open();
  db.SetInt("PPKEY__PLAY_COUNT", 3);
  ASSERT_TRUE(db.Save());
  EXPECT_EQ(TestWorld::ReadFile(LastGood()), second);
}

TEST_F(SaveLastGoodTest, ADamagedFileGoesBackToTheLastGoodCopyAndIsSetAside) {
  SaveTwoStates();
  const std::string lastGood = TestWorld::ReadFile(LastGood());
  TestWorld::WriteFile(dir.SaveFile(), kDamaged);

  auto db = Open();
  ASSERT_TRUE(db.IsLoadError());
  std::string why;
  EXPECT_TRUE(db.LastGoodOpens(why)) << why;
  ASSERT_TRUE(db.RestoreLastGood());
  EXPECT_FALSE(db.IsLoadError());
  EXPECT_EQ(db.GetInt("PPKEY__PLAY_COUNT"), 1);
  EXPECT_EQ(db.SetAsidePath(), SetAside().string());
  EXPECT_EQ(TestWorld::ReadFile(SetAside()), kDamaged) << "the damaged file is never overwritten";

  auto reopened = Open();
  EXPECT_FALSE(reopened.IsLoadError()) << "the restored state was saved at once";
  EXPECT_EQ(reopened.GetInt("PPKEY__PLAY_COUNT"), 1);
  EXPECT_EQ(TestWorld::ReadFile(LastGood()), lastGood);
  reopened.SetInt("PPKEY__PLAY_COUNT", 4);
  EXPECT_TRUE(reopened.Save()) << "saving goes on";
}

TEST_F(SaveLastGoodTest, WithADamagedLastGoodCopyOnlyAFreshStartIsLeft) {
  SaveTwoStates();
  TestWorld::WriteFile(dir.SaveFile(), kDamaged);
  TestWorld::WriteFile(LastGood(), "also damaged");

  auto db = Open();
  ASSERT_TRUE(db.IsLoadError());
  std::string why;
  EXPECT_FALSE(db.LastGoodOpens(why));
  EXPECT_NE(why.find("not Base64"), std::string::npos) << why;
  eng::LogCapture log;
  EXPECT_FALSE(db.RestoreLastGood());
  EXPECT_TRUE(db.IsLoadError());
  EXPECT_EQ(TestWorld::ReadFile(dir.SaveFile()), kDamaged) << "a failed restore moves nothing";
  EXPECT_FALSE(db.Save());

  // A second damaged file in the same second does not replace the first one set aside.
  TestWorld::WriteFile(SetAside(), "an earlier damaged file");
  ASSERT_TRUE(db.StartAnew());
  EXPECT_FALSE(db.IsLoadError());
  EXPECT_TRUE(db.Keys().empty());
  EXPECT_EQ(TestWorld::ReadFile(SetAside()), "an earlier damaged file");
  EXPECT_EQ(db.SetAsidePath(), (dir.DataDir() / "tessel.damaged-20240515-093000-2.log").string());
  EXPECT_EQ(TestWorld::ReadFile(db.SetAsidePath()), kDamaged);
  EXPECT_FALSE(std::filesystem::exists(dir.SaveFile()));

  db.SetInt("PPKEY__PLAY_COUNT", 1);
  ASSERT_TRUE(db.Save());
  EXPECT_EQ(Open().GetInt("PPKEY__PLAY_COUNT"), 1);
  EXPECT_EQ(TestWorld::ReadFile(LastGood()), "also damaged") << "nothing good to keep yet";
}

TEST_F(SaveLastGoodTest, AStoreThatOpenedWellHasNothingToSettle) {
  SaveTwoStates();
  auto db = Open();
  EXPECT_FALSE(db.RestoreLastGood());
  EXPECT_FALSE(db.StartAnew());
  EXPECT_EQ(db.GetInt("PPKEY__PLAY_COUNT"), 2);
  EXPECT_TRUE(db.SetAsidePath().empty());
}
