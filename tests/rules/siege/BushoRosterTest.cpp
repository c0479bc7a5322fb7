// The roster's lists: the own army in the four orders and the two auto-play
// orders, reinforcements by coins, dispatched warlords left out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "progress/KobanBook.h"
#include "rules/siege/BushoRoster.h"
#include "rules/siege/SiegeWorld.h"

namespace {

class BushoRosterTest : public SiegeWorld {
 protected:
  std::vector<int> Ids(const BushoRoster::List& list) {
    std::vector<int> ids;
    for (const auto* b : list) ids.push_back(b->Id);
    return ids;
  }
  std::string Types(const BushoRoster::List& list) {
    std::string types;
    for (const auto* b : list) types += b->IsBlue() ? 'b' : 'r';
    return types;
  }
  // Unlocked warlords of castle 21 (region 2), ids from 200, with the given coins.
  void Helpers(int count) {
    KobanBook book(record, data);
    for (int i = 0; i < count; ++i) {
      AddBusho({200 + i, 21, 1 + i % 5});
      record.AddUnlockedBushoList(200 + i);
      book.AddKoban(200 + i, 10 * (i % 7));
    }
  }
  BushoRoster roster{record, data, 1};
};

}  // namespace

TEST_F(BushoRosterTest, OwnArmyInTheFourOrders) {
  // Ranks 3 blue, 2 red, 1 blue, 4 red, 5 blue; SortId runs against the id.
  Army({1, 2, 3, 4, 5});
  AddBusho({6, 11, 4});
  Army({6});
  KobanBook book(record, data);
  book.AddKoban(3, 50);
  book.AddKoban(2, 50);
  book.AddKoban(4, 10);
  struct Case {
    BushoRoster::kSortType sort;
    std::vector<int> ids;
  } cases[] = {
      {BushoRoster::Rank, {5, 6, 4, 1, 2, 3}},   // rank 4 ties: SortId puts 6 before 4
      {BushoRoster::Type0, {5, 6, 1, 3, 4, 2}},  // blue first
      {BushoRoster::Type1, {4, 2, 5, 6, 1, 3}},  // red first
      {BushoRoster::Koban, {2, 3, 4, 5, 6, 1}},  // 50, 50 (rank 2 before rank 1), 10, then rank
  };
  for (const auto& c : cases) EXPECT_EQ(Ids(roster.Create(BushoRoster::Local, c.sort, {})), c.ids) << c.sort;
}

TEST_F(BushoRosterTest, DispatchedWarlordsAndMissingRecordsAreLeftOut) {
  Army({1, 2, 3});
  record.AddBushoList(77);  // no master record
  eng::LogCapture log;
  for (auto sort : {BushoRoster::Rank, BushoRoster::Type0, BushoRoster::Type1, BushoRoster::Koban,
                    BushoRoster::Type0AutoPlay, BushoRoster::Type1AutoPlay}) {
    const auto ids = Ids(roster.Create(BushoRoster::Local, sort, {2}));
    EXPECT_THAT(ids, ::testing::UnorderedElementsAre(1, 3)) << sort;
  }
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "warlord 77 has no master record"));
}

TEST_F(BushoRosterTest, AutoPlayOrdersPutOneTypeFirstAndShuffleWithin) {
  Army({1, 2, 3, 4, 5});
  for (int id = 6; id < 12; ++id) {
    AddBusho({id, 11, 2, id % 2});
    Army({id});
  }
  std::set<std::vector<int>> blueOrders;
  for (int seed = 0; seed < 20; ++seed) {
    eng::Random::Shared().Seed(static_cast<uint64_t>(seed));
    const auto blueFirst = roster.Create(BushoRoster::Local, BushoRoster::Type0AutoPlay, {});
    const auto redFirst = roster.Create(BushoRoster::Local, BushoRoster::Type1AutoPlay, {});
    ASSERT_EQ(blueFirst.size(), 11u);
    ASSERT_EQ(redFirst.size(), 11u);
    EXPECT_EQ(Types(blueFirst), "bbbbbbrrrrr");
    EXPECT_EQ(Types(redFirst), "rrrrrbbbbbb");
    blueOrders.insert(Ids(blueFirst));
  }
  EXPECT_GT(blueOrders.size(), 10u);  // the order changes from build to build

  eng::Random::Shared().Seed(1);
  EXPECT_FALSE(roster.AutoPlayRed(BushoRoster::Local, {})->IsBlue());
  EXPECT_TRUE(roster.AutoPlayBlue(BushoRoster::Local, {})->IsBlue());
  EXPECT_TRUE(roster.AutoPlayRed(BushoRoster::Local, {2, 4, 7, 9, 11})->IsBlue());  // no red left
  EXPECT_EQ(roster.AutoPlayBlue(BushoRoster::Local, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), nullptr);
}

TEST_F(BushoRosterTest, ReinforcementsAreTheTwentyRichestOfOtherRegions) {
  Army({1, 2});
  Helpers(25);
  EXPECT_TRUE(roster.GetCallBushoList().empty());  // no other region cleared yet
  record.AddClearedAreaList(2);
  ASSERT_TRUE(roster.IsEnableCall());
  AddBusho({300, 13, 5});  // unlocked but of this region
  record.AddUnlockedBushoList(300);
  AddBusho({301, 31, 5});  // of another region but locked

  const auto list = roster.GetCallBushoList();
  ASSERT_EQ(list.size(), 20u);
  for (const auto* b : list) EXPECT_EQ(b->ShiroId, 21);
  // Coins 60 (ids 206, 213, 220 of ranks 2, 4, 1): the rank decides; then the 50s, and so on
  // down to three of the four warlords with 10 coins.
  EXPECT_THAT(Ids(list), ::testing::ElementsAre(213, 206, 220, 219, 212, 205, 204, 218, 211, 224, 203, 217,
                                                210, 209, 223, 202, 216, 208, 222, 201));
  // The sort buttons do not reorder help; a dispatched helper leaves a gap nobody fills.
  const auto shown = Ids(roster.Create(BushoRoster::Call, BushoRoster::Type1, {206}));
  EXPECT_EQ(shown.size(), 19u);
  EXPECT_EQ(shown.front(), 213);
  EXPECT_EQ(shown[1], 220);
}

TEST_F(BushoRosterTest, FewReinforcementsAreAllListed) {
  Helpers(7);
  record.AddClearedAreaList(3);
  EXPECT_EQ(roster.GetCallBushoList().size(), 7u);
  record.AddClearedAreaList(1);  // the own region and another one: still offered
  EXPECT_EQ(roster.Create(BushoRoster::Call, BushoRoster::Rank, {200}).size(), 6u);
}
