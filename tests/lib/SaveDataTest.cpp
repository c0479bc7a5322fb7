/*
 * Drives the process-wide save store through its states: closed, opened once, forced to reload,
 * and opened on a damaged file. TestWorld supplies the data directory, so it has to be built
 * before Init opens the file there.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "lib/SaveData.h"
#include "support/TestWorld.h"

TEST(SaveData, BeforeInitCallsLogConstructErrorAndChangeNothing) {
  TestWorld dir = TestWorld::Builder().Build();
  // The store is static, so one left open by an earlier test is closed first; otherwise the null
  // check below would depend on test order.
  SaveData::Close();
  eng::LogCapture log;
  EXPECT_EQ(SaveData::Savedatabase(), nullptr);
  EXPECT_EQ(SaveData::GetInt("PPKEY__DAYS", 5), 5);
  SaveData::SetInt("PPKEY__DAYS", 1);
  EXPECT_FALSE(SaveData::Save());
  EXPECT_FALSE(SaveData::ContainsKey("PPKEY__DAYS"));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "construct error."));
  EXPECT_FALSE(std::filesystem::exists(dir.SaveFile()));
}

TEST(SaveData, InitOpensTheFileInTheDataDirectoryOnceUnlessForced) {
  TestWorld dir = TestWorld::Builder().Build();
  SaveData::Init();
  SaveDataBase* first = SaveData::Savedatabase();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Path(), dir.DataDirPrefix());
  EXPECT_EQ(first->FileName(), "tessel.log");
  SaveData::SetInt("PPKEY__PLAY_COUNT", 4);
  ASSERT_TRUE(SaveData::Save());

  SaveData::Init(false);  // a scene reload: the open store is kept, unsaved changes too
  SaveData::SetInt("PPKEY__DAYS", 9);
  EXPECT_EQ(SaveData::Savedatabase(), first);

  SaveData::Init(true);  // the developer menu: reopened from the file
  // The play count of 4 was saved and comes back; day 9 was in memory alone and is lost.
  EXPECT_EQ(SaveData::GetInt("PPKEY__PLAY_COUNT"), 4);
  EXPECT_FALSE(SaveData::ContainsKey("PPKEY__DAYS"));
  EXPECT_EQ(SaveData::Savedatabase(), first) << "in place: the progress record holding it keeps it";
}

TEST(SaveData, ADamagedFileLogsInitErrorAndStaysAsItIs) {
  TestWorld dir = TestWorld::Builder().Build();
  TestWorld::WriteFile(dir.SaveFile(), "damaged");
  eng::LogCapture log;
  SaveData::Init(true);
  EXPECT_TRUE(SaveData::IsLoadError());
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "Init error."));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "not Base64"));
  SaveData::SetInt("PPKEY__PLAY_COUNT", 1);
  // Save refuses after a failed load, even with a new value waiting, and that keeps the damaged
  // bytes on disk.
  EXPECT_FALSE(SaveData::Save());
  EXPECT_EQ(TestWorld::ReadFile(dir.SaveFile()), "damaged");
}
