// The reward of a watched video: the weight tables, what each entry grants and
// says, and the warlords who may enter service.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "RewardsWorld.h"
#include "data/MasterData.h"
#include "hub/GameScene.h"
#include "rewards/AdBalloon.h"
#include "rules/rewards/AdReward.h"

namespace {

using kReward = AdReward::kReward;

// Draw takes a number from 0 to 99 and finds the entry whose share of the weights contains it. The
// cases sit on both sides of the edges: in table A, 29 still gives a warlord and 30 the days
// bonus, 39 the bonus and 40 rice tickets.
TEST(AdReward, TheDrawWalksTheWeights) {
  struct Case {
    const AdReward::Table& table;
    int r;
    kReward expected;
  };
  const Case cases[] = {
      {AdReward::probTableA, 0, kReward::UnlockBusho},
      {AdReward::probTableA, 29, kReward::UnlockBusho},
      {AdReward::probTableA, 30, kReward::ElapsedDaysBonus},
      {AdReward::probTableA, 39, kReward::ElapsedDaysBonus},
      {AdReward::probTableA, 40, kReward::KomeTicket},
      {AdReward::probTableA, 70, kReward::KobanTicket},
      {AdReward::probTableA, 99, kReward::KobanTicket},
      {AdReward::probTableB, 19, kReward::UnlockBusho},
      {AdReward::probTableB, 49, kReward::KomeTicket},
      {AdReward::probTableB, 69, kReward::KobanTicket},
      {AdReward::probTableB, 70, kReward::SpeedUpTicket},
      {AdReward::probTableB, 84, kReward::SpeedUpTicket},
      {AdReward::probTableB, 85, kReward::AutoPlayTicket},
      {AdReward::probTableB, 99, kReward::AutoPlayTicket},
  };
  for (const auto& c : cases) EXPECT_EQ(AdReward::Draw(c.table, c.r), c.expected) << "r " << c.r;
}

// Trial tickets only come from table B: not extended and the ranking feature out.
TEST(AdReward, TheTableByExtensionAndRankingFeature) {
  // Compares addresses, so it tells which table was chosen and not merely that the contents are
  // equal.
  EXPECT_EQ(&AdReward::ChooseTable(true, true), &AdReward::probTableA);
  EXPECT_EQ(&AdReward::ChooseTable(true, false), &AdReward::probTableA);
  EXPECT_EQ(&AdReward::ChooseTable(false, false), &AdReward::probTableA);
  EXPECT_EQ(&AdReward::ChooseTable(false, true), &AdReward::probTableB);
  for (const auto* table : {&AdReward::probTableA, &AdReward::probTableB}) {
    int sum = 0;
    for (const int w : *table) sum += w;
    // The weights must fill 0 to 99 exactly; with a smaller sum the highest draws would belong to
    // no entry.
    EXPECT_EQ(sum, 100);
  }
}

TEST(AdReward, CandidatesByRankAmongTheOwnedCastlesWarlords) {
  // Copies is how often a warlord is put on the candidate list, and so his weight in the draw.
  // Ranks outside 2 to 5, such as 1 and 7, get 3 copies like rank 2.
  EXPECT_EQ(AdReward::Copies(2), 3);
  EXPECT_EQ(AdReward::Copies(3), 2);
  EXPECT_EQ(AdReward::Copies(4), 1);
  EXPECT_EQ(AdReward::Copies(5), 1);
  EXPECT_EQ(AdReward::Copies(1), 3);
  EXPECT_EQ(AdReward::Copies(7), 3);

  RewardsWorld world;
  const MasterData& data = world.Scene().Data();
  const std::vector<int> owned{404, 405};
  std::vector<int> unlocked;
  // Takes the first warlord of castle 405 as already in service. He belongs to an owned castle, so
  // his absence from the candidates can come only from being unlocked.
  data.LoopBushoDataItem([&](const BushoDataItem& b) {
    if (b.ShiroId == 405 && unlocked.empty()) unlocked.push_back(b.Id);
  });
  ASSERT_FALSE(unlocked.empty());
  const auto candidates = AdReward::UnlockCandidates(data, unlocked, owned);
  std::map<int, int> copies;
  for (const int id : candidates) ++copies[id];
  int expectedWarlords = 0;
  data.LoopBushoDataItem([&](const BushoDataItem& b) {
    const bool qualifies = (b.ShiroId == 404 || b.ShiroId == 405) && b.Id != unlocked.front();
    expectedWarlords += qualifies;
    // Asks count first, because copies[...] would insert an entry of 0 for each warlord missing
    // from the map and spoil the size compared below.
    EXPECT_EQ(copies.count(b.Id) ? copies[b.Id] : 0, qualifies ? AdReward::Copies(b.Rank) : 0) << b.Name;
  });
  EXPECT_EQ(static_cast<int>(copies.size()), expectedWarlords);
}

// What each entry grants in a campaign, and the notice that tells it.
TEST(AdReward, EachEntryGrantsItsReward) {
  // The drawn and the granted reward are kept apart because some draws fall back on another. With
  // 3 cleared regions the days bonus becomes koban tickets, with 4 it is granted; a warlord
  // becomes rice tickets when everyone is already unlocked.
  struct Case {
    kReward drawn;
    int clearedAreas;
    bool everyoneUnlocked;
    kReward granted;
    int itemId;  // the item granted, or 0
    int items;
    std::string notice;
  };
  const Case cases[] = {
      {kReward::KomeTicket, 0, false, kReward::KomeTicket, 100, 3, "お米券x3を獲得しました！"},
      {kReward::KobanTicket, 0, false, kReward::KobanTicket, 110, 5, "小判券x5を獲得しました！"},
      {kReward::SpeedUpTicket, 0, false, kReward::SpeedUpTicket, 120, 1, "時短試用券を獲得しました！"},
      {kReward::AutoPlayTicket, 0, false, kReward::AutoPlayTicket, 130, 1, "委任試用券を獲得しました！"},
      {kReward::ElapsedDaysBonus, 3, false, kReward::KobanTicket, 110, 5, "小判券x5を獲得しました！"},
      {kReward::ElapsedDaysBonus, 4, false, kReward::ElapsedDaysBonus, 0, 0, "攻略日数が20日減少しました！"},
      {kReward::UnlockBusho, 0, true, kReward::KomeTicket, 100, 3, "お米券x3を獲得しました！"},
      {kReward::UnlockBusho, 0, false, kReward::UnlockBusho, 0, 0, "武将が仕官してきたようです！ "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.drawn));
    // A new world for each case, so the item counts below are totals and not differences.
    RewardsWorld world;
    world.StartCampaign(RewardsWorld::kHome);
    GameScene& scene = world.Scene();
    for (int area = 1; area <= c.clearedAreas; ++area) scene.Record().AddClearedAreaList(area);
    // 15 is less than the 20 days of the bonus, so the result shows the stop at 0 where plain
    // subtraction would give -5.
    scene.Record().SetDays(15);
    if (c.everyoneUnlocked)
      scene.Data().LoopBushoDataItem(
          [&](const BushoDataItem& b) { scene.Record().AddUnlockedBushoList(b.Id); });
    // Taken after the optional unlocking of everyone, so the later difference of 1 comes from the
    // reward alone.
    const auto unlockedBefore = scene.Record().GetUnlockedBushoList().size();

    EXPECT_EQ(AdBalloon::Grant(c.drawn), c.granted);
    // The notice names the full 20 days, even though just 15 were left to take off.
    EXPECT_EQ(AdReward::NoticeText(c.granted, 20), c.notice);
    if (c.itemId) {
      EXPECT_EQ(scene.Record().GetNbItems(c.itemId), c.items);
    }
    EXPECT_EQ(scene.Record().GetDays(), c.granted == kReward::ElapsedDaysBonus ? 0 : 15)
        << "20 days off, not below 0";
    // A granted warlord must appear in two places, in the list of newcomers to present and among
    // the unlocked. He also has to come from the home castle.
    if (c.granted == kReward::UnlockBusho) {
      ASSERT_EQ(scene.newComerList.size(), 1u);
      EXPECT_EQ(scene.newComerList.front().reason, JoinBushoInfo::Sikan);
      EXPECT_EQ(scene.Record().GetUnlockedBushoList().size(), unlockedBefore + 1);
      const auto* busho = scene.Data().GetBushoDataItem(scene.newComerList.front().bushoId);
      ASSERT_NE(busho, nullptr);
      EXPECT_EQ(busho->ShiroId, RewardsWorld::kHome);
    } else {
      EXPECT_TRUE(scene.newComerList.empty());
    }
  }
}

}  // namespace
