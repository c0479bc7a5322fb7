/*
 * Checks the coins earned per warlord and what follows from them: level, coins to the next level,
 * ranking and castle completion. KobanBook combines two sources: coin entries and unlocked ids
 * from ProgressRecord, which live in the save store, and rank and castle from MasterData. Coins
 * added through the book can therefore be read back through the record, and the table tests clear
 * the store between cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "lib/SaveData.h"
#include "progress/KobanBook.h"
#include "progress/ProgressRecord.h"
#include "support/TestWorld.h"

namespace {

// Rank decides both the threshold list and the top level, so the expected numbers below depend on
// it.
BushoDataItem Busho(int id, int shiroId, int rank) {
  BushoDataItem b;
  b.Id = id;
  b.ShiroId = shiroId;
  b.Rank = rank;
  b.Name = "武将 " + std::to_string(id);
  return b;
}

// Members are built in the order they are declared: the directory must exist before the store
// opens in it, and the record before the book. The book is built while data is still empty and yet
// sees what SetUp loads, so it refers to these objects and must not outlive them.
class KobanBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveData::Init(true);
    data.SetBushoData({{Busho(1, 11, 1), Busho(2, 11, 2), Busho(3, 11, 3), Busho(4, 12, 4), Busho(5, 12, 5),
                        Busho(6, 13, 7)}});
  }
  void Unlock(std::initializer_list<int> ids) {
    for (int id : ids) record.AddUnlockedBushoList(id);
  }

  TestWorld dir = TestWorld::Builder().Build();
  BattleParams battle;
  ProgressRecord record{dir.OpenStore(), battle};
  MasterData data;
  KobanBook book{record, data};
};

}  // namespace

// Entry n of a list, counted from 0, holds the coins needed for level n + 1. Ranks outside 1 to 5
// get the list of rank 1.
TEST_F(KobanBookTest, ThresholdsByRank) {
  EXPECT_THAT(KobanBook::GetKobanThList(1), ::testing::ElementsAre(40, 150));
  EXPECT_THAT(KobanBook::GetKobanThList(2), ::testing::ElementsAre(40, 150));
  EXPECT_THAT(KobanBook::GetKobanThList(3), ::testing::ElementsAre(40, 100, 200));
  EXPECT_THAT(KobanBook::GetKobanThList(4), ::testing::ElementsAre(50, 100, 200, 400));
  EXPECT_THAT(KobanBook::GetKobanThList(5), ::testing::ElementsAre(50, 100, 200, 300, 500));
  EXPECT_THAT(KobanBook::GetKobanThList(0), ::testing::ElementsAre(40, 150));
  EXPECT_THAT(KobanBook::GetKobanThList(6), ::testing::ElementsAre(40, 150));
}

TEST_F(KobanBookTest, LevelAndCoinsToTheNextLevel) {
  struct Case {
    int bushoId;
    bool unlocked;
    int koban, level, toNext;
  };
  // With rank 3 and 99 coins, 40 is reached and 100 is not: level 1, and 100 - 99 = 1 to go. -1
  // stands for no further level, which rank 1 reports from level 1 on although its list has a
  // second threshold. A locked warlord can give a negative number as well, here 50 - 1000.
  const Case cases[] = {
      {3, true, 99, 1, 1},  // rank 3
      {3, true, 100, 2, 100},
      {3, true, 200, 3, -1},  // top level
      {3, true, 0, 0, 40},
      {1, true, 40, 1, -1},   // rank 1: level 1 is the top
      {1, true, 150, 2, -1},  // coins reach level 2, still the top
      {1, true, 39, 0, 1},
      {2, true, 149, 1, 1},
      {5, true, 499, 4, 1},
      {5, true, 10000, 5, -1},
      {4, false, 1000, 0, -950},  // locked: level 0 whatever the coins; first
                                  // threshold less the coins
      {6, true, 150, 2, -1},      // rank 7 in damaged data: no threshold past the table
  };
  for (const auto& c : cases) {
    // Coins add up, so without this the second case would start from the first one's 99.
    SaveData::Clear();
    if (c.unlocked) Unlock({c.bushoId});
    book.AddKoban(c.bushoId, c.koban);
    EXPECT_EQ(book.CalcBushoLevel(c.bushoId), c.level) << c.bushoId << " " << c.koban;
    EXPECT_EQ(book.CalcKobanToNextBushoLevel(c.bushoId), c.toNext) << c.bushoId << " " << c.koban;
  }
}

TEST_F(KobanBookTest, AddKobanKeepsOneEntryPerWarlordInFirstEarnedOrder) {
  book.AddKoban(5, 10);
  book.AddKoban(2, 3);
  book.AddKoban(5, 10);
  // A negative amount takes coins off, 3 - 1 = 2, and the entry keeps its place.
  book.AddKoban(2, -1);
  EXPECT_THAT(record.GetKobanList(), ::testing::ElementsAre("5,20", "2,2"));
  EXPECT_EQ(book.GetKoban(5), 20);
  EXPECT_EQ(book.GetKoban(9), 0);

  ASSERT_TRUE(SaveData::Save());
  const std::string before = SaveData::GetJsonString(ProgressKeys::PPKEY__KOBAN_LIST).value();
  // With the file removed, its return shows that the call below saved the store.
  std::filesystem::remove(dir.SaveFile());
  book.AddKoban(-1, 10);  // id -1 never gets an entry, but the store is still saved
  EXPECT_EQ(SaveData::GetJsonString(ProgressKeys::PPKEY__KOBAN_LIST), before);
  EXPECT_TRUE(std::filesystem::exists(dir.SaveFile()));
}

TEST_F(KobanBookTest, ADamagedCoinEntryIsSkippedAndKept) {
  record.SetKobanList({"oops", "3,70", "4,x"});
  eng::LogCapture log;
  EXPECT_EQ(book.GetKoban(3), 70);
  book.AddKoban(3, 5);
  // "4,x" has a readable id but no count, so the coin goes into a new entry instead of overwriting
  // the damaged one.
  book.AddKoban(4, 1);
  EXPECT_THAT(record.GetKobanList(), ::testing::ElementsAre("oops", "3,75", "4,x", "4,1"));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "\"oops\""));
}

TEST_F(KobanBookTest, BestListByCoinsThenRank) {
  data.SetBushoData({{Busho(1, 11, 2), Busho(2, 11, 4), Busho(3, 11, 1)}});
  book.AddKoban(1, 50);
  book.AddKoban(2, 50);
  book.AddKoban(3, 80);
  // Warlords 1 and 2 tie at 50 coins, so rank 4 goes before rank 2. Asking for more than there are
  // gives the whole list.
  EXPECT_THAT(book.GetKobanBestList(3), ::testing::ElementsAre(3, 2, 1));
  EXPECT_THAT(book.GetKobanBestList(2), ::testing::ElementsAre(3, 2));
  EXPECT_THAT(book.GetKobanBestList(20), ::testing::ElementsAre(3, 2, 1));
  EXPECT_TRUE(book.GetKobanBestList(0).empty());
}

TEST_F(KobanBookTest, CastleCompletion) {
  struct Case {
    std::vector<int> unlocked;
    std::vector<std::pair<int, int>> koban;
    int shiroId, nbUnlocked;
    bool complete, trueComplete;
  };
  // True completion needs the castle's warlords unlocked and at the level of their rank: 40 coins
  // for rank 1, 150 for rank 2 and 200 for rank 3, so 149 for warlord 2 falls short.
  const Case cases[] = {
      {{}, {}, 11, 0, false, false},
      {{1, 2}, {}, 11, 2, false, false},
      {{1, 2, 3}, {}, 11, 3, true, false},
      {{1, 2, 3}, {{1, 40}, {2, 150}, {3, 200}}, 11, 3, true, true},
      {{1, 2, 3}, {{1, 40}, {2, 149}, {3, 200}}, 11, 3, true, false},
      {{1, 3}, {{1, 40}, {2, 150}, {3, 200}}, 11, 2, false, false},  // a locked warlord blocks it
      {{4}, {}, 99, 0, true, true},                                  // a castle without warlords: 0 of 0
  };
  for (const auto& c : cases) {
    SaveData::Clear();
    for (int id : c.unlocked) record.AddUnlockedBushoList(id);
    for (auto [id, koban] : c.koban) book.AddKoban(id, koban);
    EXPECT_EQ(book.CalcNbUnlockedBusho(c.shiroId), c.nbUnlocked);
    EXPECT_EQ(book.CheckComplete(c.shiroId), c.complete);
    EXPECT_EQ(book.CheckTrueComplete(c.shiroId), c.trueComplete);
  }
}

TEST_F(KobanBookTest, TheDaimyoIsTheFirstOfTheArmy) {
  eng::LogCapture log;
  // An empty army gives -1, which callers have to check before they look the warlord up.
  EXPECT_EQ(book.GetDaimyoBushoId(), -1);
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "army is empty"));
  record.AddBushoList(4);
  record.AddBushoList(2);
  EXPECT_EQ(book.GetDaimyoBushoId(), 4);
}
