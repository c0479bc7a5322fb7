/*
 * Checks the typed accessors over the save store: their defaults, what they write and when, and
 * how they treat damaged data. A change normally reaches the file at once, while a Batch holds the
 * write back until the outermost one ends. Rice and days have two homes, the store and
 * BattleParams, and the battle flag decides which one is read. To prove that something reached the
 * file, a test changes it, reopens the store, which drops unsaved values, and reads it again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "lib/SaveData.h"
#include "progress/ProgressRecord.h"
#include "support/TestWorld.h"

namespace {

// The record keeps using the store across each Reopen, which works because a forced Init reloads
// the store in place instead of making a new object. dir and battle are declared before record
// since its initializer uses both.
class ProgressRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { SaveData::Init(true); }
  // The file as a fresh start would find it.
  void Reopen() { SaveData::Init(true); }

  TestWorld dir = TestWorld::Builder().Build();
  BattleParams battle;
  ProgressRecord record{dir.OpenStore(), battle};
};

}  // namespace

TEST_F(ProgressRecordTest, AFreshInstallReadsTheDefaults) {
  EXPECT_TRUE(record.IsNewGame());
  EXPECT_EQ(record.GetPlayCount(), 0);
  EXPECT_EQ(record.GetRetireCount(), 0);
  EXPECT_EQ(record.GetSengokuName(), "名無しさん");
  EXPECT_FALSE(record.IsAgreeKiyaku());
  EXPECT_EQ(record.GetStoredSeasonNum(), -1);
  // LoginBonus takes "0" as never granted, so a new player gets the first-time tickets.
  EXPECT_EQ(record.GetLoginDate(), "0");
  EXPECT_EQ(record.GetKomeCount(), 0);
  EXPECT_EQ(record.GetDays(), 0);
  EXPECT_FALSE(record.IsGameOver());
  EXPECT_FALSE(record.IsEnableGameExtend());
  EXPECT_TRUE(record.GetHistory().empty());
  EXPECT_TRUE(record.GetInventoryList().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.SaveFile()));  // reading writes nothing
}

TEST_F(ProgressRecordTest, EveryChangingAccessorSavesAtOnce) {
  struct Case {
    const char* name;
    // Runs the accessor with no call to Save, so a value found after the reopening proves that the
    // accessor saved it.
    std::function<void(ProgressRecord&)> change;
    std::function<bool(ProgressRecord&)> storedAfterReopen;
  };
  // GetUserName is among the changing accessors because its first call makes a name and stores it.
  const Case cases[] = {
      {"AgreeKiyaku", [](auto& r) { r.AgreeKiyaku(); }, [](auto& r) { return r.IsAgreeKiyaku(); }},
      {"SetSengokuName", [](auto& r) { r.SetSengokuName("新米の足軽"); },
       [](auto& r) { return r.GetSengokuName() == "新米の足軽"; }},
      {"AddPlayAreaList", [](auto& r) { r.AddPlayAreaList(4); },
       [](auto& r) { return r.GetPlayAreaList() == std::vector<int>{4}; }},
      {"AddTutorialHistoryList", [](auto& r) { r.AddTutorialHistoryList(300); },
       [](auto& r) { return r.IsFinishedTutorial(300); }},
      {"AddFeatureReleaseList", [](auto& r) { r.AddFeatureReleaseList(901); },
       [](auto& r) { return r.IsReleasedFeature(901); }},
      {"AddCompRewardObtainedList", [](auto& r) { r.AddCompRewardObtainedList(11); },
       [](auto& r) { return r.IsCompRewardObtained(11); }},
      {"AddTrueCompRewardObtainedList", [](auto& r) { r.AddTrueCompRewardObtainedList(11); },
       [](auto& r) { return r.IsTrueCompRewardObtained(11); }},
      {"AddGameExtend", [](auto& r) { r.AddGameExtend(100); },
       [](auto& r) { return r.IsEnableGameExtend(); }},
      {"AddItem", [](auto& r) { r.AddItem(100, 2); }, [](auto& r) { return r.GetNbItems(100) == 2; }},
      {"IncKome", [](auto& r) { r.IncKome(5); }, [](auto& r) { return r.GetKomeCount() == 5; }},
      {"SubDays",
       [](auto& r) {
         // SubDays stops at 0, so there must be days to take off first: 30 - 10 = 20.
         r.SetDays(30);
         r.SubDays(10);
       },
       [](auto& r) { return r.GetDays() == 20; }},
      {"AddHistory", [](auto& r) { r.AddHistory("2,40,12"); },
       [](auto& r) { return r.GetHistory() == std::vector<std::string>{"2,40,12"}; }},
      {"SetGameOverReason", [](auto& r) { r.SetGameOverReason(2); },
       [](auto& r) { return r.GetGameOverReason() == 2; }},
      {"GetUserName", [](auto& r) { r.GetUserName(); },
       [](auto&) { return SaveData::ContainsKey(ProgressKeys::PPKEY__USER_NAME); }},
  };
  for (const auto& c : cases) {
    // Emptied on disk as well, or the reopened file could still hold the results of earlier cases.
    SaveData::Clear();
    ASSERT_TRUE(SaveData::Save());
    c.change(record);
    Reopen();
    EXPECT_TRUE(c.storedAfterReopen(record)) << c.name;
  }
}

TEST_F(ProgressRecordTest, ABatchWritesTheFileOnceAtItsEnd) {
  // Creates the file, so there are contents to compare with during the batch.
  ASSERT_TRUE(SaveData::Save());
  const std::string before = TestWorld::ReadFile(dir.SaveFile());
  {
    // The write happens when this object goes out of scope, so the block around it sets the moment
    // of saving.
    ProgressRecord::Batch batch(record);
    record.IncPlayCount();
    record.SetOwnedShiroIdList({11});
    {
      // The end of an inner batch must not write, or the file would hold half of the event.
      ProgressRecord::Batch inner(record);
      record.AddHistory("1,0,11");
    }
    EXPECT_EQ(TestWorld::ReadFile(dir.SaveFile()), before);  // nothing on disk mid-event
  }
  Reopen();
  EXPECT_EQ(record.GetPlayCount(), 1);
  EXPECT_EQ(record.GetOwnedShiroIdList(), std::vector<int>{11});
  EXPECT_EQ(record.GetHistory().size(), 1u);
}

TEST_F(ProgressRecordTest, AgreeingStoresTheVersionAndTheLocalTimeAsTicks) {
  const auto moment = eng::DateTime::FromParts(2018, 3, 20, 9, 30);
  // The clock is fixed so that the stored ticks are known in advance. The setting is global, so it
  // is reset as soon as the agreement is stored.
  eng::Clock::SetFixed(moment.Ticks());
  record.AgreeKiyaku();
  eng::Clock::Reset();
  EXPECT_EQ(SaveData::GetInt(ProgressKeys::PPKEY__KIYAKU_VERSION), 1);
  EXPECT_EQ(SaveData::GetString(ProgressKeys::PPKEY__KIYAKU_AGREE_DATE), std::to_string(moment.Ticks()));
  // AgreeKiyaku stored version 1, so an agreement to version 0 no longer counts and has to be
  // given again.
  SaveData::SetInt(ProgressKeys::PPKEY__KIYAKU_VERSION, 0);  // an older version of the terms
  EXPECT_FALSE(record.IsAgreeKiyaku());
}

TEST_F(ProgressRecordTest, TheUserNameIsMadeOnceOfFourGroupsOfDigits) {
  eng::LogCapture log;
  const std::string first = record.GetUserName();
  const std::string second = record.GetUserName();
  EXPECT_EQ(first, second);
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9]{4}-[0-9]{4}-[0-9]{4}-[0-9]{4}"))) << first;
  int creations = 0;
  // A matching line adds 1 and another adds 0. The second GetUserName has to read the stored name
  // without making a new one.
  for (const auto& line : log.Lines()) creations += line.text == "create user name";
  EXPECT_EQ(creations, 1);
  Reopen();
  EXPECT_EQ(record.GetUserName(), first);
  // A group below 1000 must still have four digits, 42 as 0042, which a single name could easily
  // fail to show.
  for (int i = 0; i < 50; ++i)
    EXPECT_TRUE(std::regex_match(ProgressRecord::CreateUserName(), std::regex("[0-9]{4}(-[0-9]{4}){3}")));
}

TEST_F(ProgressRecordTest, ItemsKeepOneEntryPerIdInOrderAndGoAtZero) {
  record.AddItem(100, 3);
  record.AddItem(120, 1);
  // Adds to the entry already there, 3 + 2 = 5, which keeps its place ahead of item 120.
  record.AddItem(100, 2);
  EXPECT_THAT(record.GetInventoryList(),
              ::testing::ElementsAre(InventoryElem{100, 5}, InventoryElem{120, 1}));
  // 5 - 5 = 0 removes the entry, so an item the player has run out of leaves no trace in the list.
  record.AddItem(100, -5);
  EXPECT_THAT(record.GetInventoryList(), ::testing::ElementsAre(InventoryElem{120, 1}));
  EXPECT_EQ(record.GetNbItems(100), 0);
  record.AddItem(120, -4);  // past zero: the entry goes as well
  EXPECT_TRUE(record.GetInventoryList().empty());
}

TEST_F(ProgressRecordTest, PlayedRegionsAreDistinctAndAtMostThree) {
  // The second 2 is a repeat and is ignored. With 2, 5 and 7 the list is full, so 8 and 1 are
  // dropped and the earlier regions stay.
  for (int area : {2, 5, 2, 7, 8, 1}) record.AddPlayAreaList(area);
  EXPECT_THAT(record.GetPlayAreaList(), ::testing::ElementsAre(2, 5, 7));
}

TEST_F(ProgressRecordTest, IdSetsStoreAnIdOnce) {
  // The second round repeats the same ids and must leave the lists as they are.
  for (int i = 0; i < 2; ++i) {
    record.AddTutorialHistoryList(100);
    record.AddFeatureReleaseList(900);
    record.AddCompRewardObtainedList(11);
    record.AddTrueCompRewardObtainedList(12);
    record.AddGameExtend(100);
    record.AddClearedAreaList(3);
    record.AddUnlockedBushoList(7);
  }
  EXPECT_EQ(record.GetTutorialList(), std::vector<int>{100});
  EXPECT_EQ(record.GetFeatureReleaseList(), std::vector<int>{900});
  EXPECT_EQ(record.GetCompRewardObtainedList(), std::vector<int>{11});
  EXPECT_EQ(record.GetTrueCompRewardObtainedList(), std::vector<int>{12});
  EXPECT_EQ(record.GetGameExtend(), std::vector<int>{100});
  EXPECT_EQ(record.GetClearedAreaList(), std::vector<int>{3});
  EXPECT_EQ(record.GetUnlockedBushoList(), std::vector<int>{7});
  EXPECT_FALSE(record.IsFinishedTutorial(200));
}

TEST_F(ProgressRecordTest, RiceAndDaysFollowBattleMode) {
  record.SetKomeCount(10);
  record.SetDays(40);
  struct Case {
    const char* name;
    bool inBattle;
    std::function<void(ProgressRecord&)> action;
    // The stored pair is what the save store holds, the bp pair what the battle holds. Both are
    // checked in each case, so a change that lands on the wrong side shows.
    int storedKome, storedDays, bpKome, bpDays;
    // Null asks for no particular warning; it does not check that none was logged.
    const char* warning;
  };
  // The cases start from 10 rice and 40 days stored, and 6 and 50 in battle. In battle 6 - 4 = 2
  // and 50 + 7 = 57, while 6 - 9 and 40 - 41 stop at 0. A call made in the wrong mode changes
  // neither side and logs a warning.
  const Case cases[] = {
      {"IncKome outside", false, [](auto& r) { r.IncKome(3); }, 13, 40, 6, 50, nullptr},
      {"IncKome in battle", true, [](auto& r) { r.IncKome(3); }, 10, 40, 6, 50, "IncKome"},
      {"DecKome in battle", true, [](auto& r) { r.DecKome(4); }, 10, 40, 2, 50, nullptr},
      {"DecKome clamps at 0", true, [](auto& r) { r.DecKome(9); }, 10, 40, 0, 50, nullptr},
      {"DecKome outside", false, [](auto& r) { r.DecKome(4); }, 10, 40, 6, 50,
       "DecKome support only during battle."},
      {"AddDays in battle", true, [](auto& r) { r.AddDays(7); }, 10, 40, 6, 57, nullptr},
      {"AddDays outside", false, [](auto& r) { r.AddDays(7); }, 10, 40, 6, 50,
       "AddDays support only during battle."},
      {"SubDays outside", false, [](auto& r) { r.SubDays(15); }, 10, 25, 6, 50, nullptr},
      {"SubDays clamps at 0", false, [](auto& r) { r.SubDays(41); }, 10, 0, 6, 50, nullptr},
  };
  for (const auto& c : cases) {
    // Put back each time, as the case before may have changed them.
    record.SetKomeCount(10);
    record.SetDays(40);
    // The record was given this object when it was built and has to see the new values, so it must
    // refer to the object and not hold a copy.
    battle = {c.inBattle, 6, 50};
    eng::LogCapture log;
    c.action(record);
    EXPECT_EQ(record.GetStoredKomeCount(), c.storedKome) << c.name;
    EXPECT_EQ(record.GetStoredDays(), c.storedDays) << c.name;
    EXPECT_EQ(battle.bpKome, c.bpKome) << c.name;
    EXPECT_EQ(battle.bpDays, c.bpDays) << c.name;
    // These getters follow the mode, whereas the GetStored ones above read the save during a
    // battle too.
    EXPECT_EQ(record.GetKomeCount(), c.inBattle ? c.bpKome : c.storedKome) << c.name;
    EXPECT_EQ(record.GetDays(), c.inBattle ? c.bpDays : c.storedDays) << c.name;
    if (c.warning) {
      EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, c.warning)) << c.name;
    }
  }
}

TEST_F(ProgressRecordTest, ClearPlayingDataEndsTheCampaignOnly) {
  record.SetPlayingStory(11);
  record.SetDays(120);
  record.SetGameOverReason(1);
  record.SetBattleRepeatCount(2);
  record.SetOwnedShiroIdList({11, 12});
  record.AddBushoList(1);
  record.SetTiredBushoList({1});
  record.AddHistory("1,0,11");
  record.SetKomeCount(8);
  record.SetBattleSeed(-77);
  // The play count, unlocked warlords and items outlast a campaign, so the clearing must leave
  // them alone.
  record.IncPlayCount();
  record.AddUnlockedBushoList(1);
  record.AddItem(100, 1);

  record.ClearPlayingData();
  // The checks below read what the file held, so the clearing must have been saved too.
  Reopen();
  EXPECT_TRUE(record.IsNewGame());
  EXPECT_EQ(record.GetDays(), 0);
  EXPECT_FALSE(record.IsGameOver());
  EXPECT_EQ(record.GetBattleRepeatCount(), 0);
  EXPECT_TRUE(record.GetOwnedShiroIdList().empty());
  EXPECT_TRUE(record.GetBushoList().empty());
  EXPECT_TRUE(record.GetTiredBushoList().empty());
  EXPECT_TRUE(record.GetHistory().empty());
  // A cleared list is written as an empty list; its key stays in the store.
  EXPECT_EQ(SaveData::GetJsonString(ProgressKeys::PPKEY__HISTORY), R"({"target":[]})");
  // Left for the next campaign to overwrite, and long-term progress kept.
  EXPECT_EQ(record.GetKomeCount(), 8);
  EXPECT_EQ(record.GetBattleSeed(), -77);
  EXPECT_EQ(record.GetPlayCount(), 1);
  EXPECT_EQ(record.GetUnlockedBushoList(), std::vector<int>{1});
  EXPECT_EQ(record.GetNbItems(100), 1);
}

TEST_F(ProgressRecordTest, KeysAreTheFixedStrings) {
  record.SetPlayingStory(11);
  record.SetOwnedShiroIdList({11});
  record.AddItem(110, 2);
  record.SetLoginDate(636578730000000000);
  // The keys are spelled out here instead of taken from ProgressKeys, so that a changed constant
  // fails the test. Existing saves hold these strings, and under another key their progress would
  // no longer be found.
  EXPECT_EQ(SaveData::GetJsonString("PPKEY__PLAYING_STORY"), "11");
  // Lists are wrapped in an object under "target"; an inventory element is itself an object with
  // itemId and num.
  EXPECT_EQ(SaveData::GetJsonString("PPKEY__OWNED_SHIRO_LIST"), R"({"target":[11]})");
  EXPECT_EQ(SaveData::GetJsonString("PPKEY__INVENTORY"), R"({"target":[{"itemId":110,"num":2}]})");
  // The stored text of the date is a bare number without quotes, although GetLoginDate returns a
  // string.
  EXPECT_EQ(SaveData::GetJsonString("PPKEY__LOGIN_DATE"), "636578730000000000");
}

TEST_F(ProgressRecordTest, AChangeToADamagedStoredListIsDroppedAndTheStoredTextKept) {
  struct Case {
    const char* key;
    std::function<void(ProgressRecord&)> change;
  };
  // SetKobanList is refused like the adding calls although it passes a whole list; the castle list
  // in the next test can be replaced.
  const Case cases[] = {
      {ProgressKeys::PPKEY__UNLOCKED_BUSHO_LIST, [](auto& r) { r.AddUnlockedBushoList(4011); }},
      {ProgressKeys::PPKEY__TUTORIAL_LIST, [](auto& r) { r.AddTutorialHistoryList(100); }},
      {ProgressKeys::PPKEY__PLAY_AREA_LIST, [](auto& r) { r.AddPlayAreaList(4); }},
      {ProgressKeys::PPKEY__OWNED_SHIRO_LIST, [](auto& r) { r.AddOwnedShiro(402); }},
      {ProgressKeys::PPKEY__BUSHO_LIST, [](auto& r) { r.AddBushoList(4012); }},
      {ProgressKeys::PPKEY__INVENTORY, [](auto& r) { r.AddItem(100, 1); }},
      {ProgressKeys::PPKEY__HISTORY, [](auto& r) { r.AddHistory("2,10,402"); }},
      {ProgressKeys::PPKEY__KOBAN_LIST, [](auto& r) { r.SetKobanList({"4011,5"}); }},
  };
  // For the id lists, the first element is a good id and the second is no number. Reading this as
  // an empty list and adding to it would wipe out 4011, so the change is refused as a whole.
  const std::string damaged = R"({"target":[4011,"?"]})";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    SaveData::SetString(c.key, damaged);
    // The damage has to be in the file, since the later Reopen loads from there.
    ASSERT_TRUE(SaveData::Save());
    eng::LogCapture log;
    c.change(record);
    EXPECT_TRUE(log.Contains(eng::Log::Level::Error, std::string(c.key) + " is damaged"));
    Reopen();
    EXPECT_EQ(SaveData::GetString(c.key), damaged) << "the stored text is kept on disk";
  }
}

TEST_F(ProgressRecordTest, ListsSetWholeStillReplaceADamagedList) {
  SaveData::SetString(ProgressKeys::PPKEY__OWNED_SHIRO_LIST, "not a list");
  // Setting a whole list needs nothing from the old text, so clearing the campaign gets the store
  // out of the damaged state.
  record.ClearPlayingData();
  EXPECT_EQ(SaveData::GetString(ProgressKeys::PPKEY__OWNED_SHIRO_LIST), R"({"target":[]})");
  // With a valid list in place again, adding to it works as usual.
  record.AddOwnedShiro(401);
  EXPECT_EQ(record.GetOwnedShiroIdList(), std::vector<int>{401});
}
