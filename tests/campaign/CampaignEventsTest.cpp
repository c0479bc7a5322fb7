/*
 * Plays campaign events through the scene and checks what they leave in the record, in the save's
 * raw keys and in the list of newcomers. A campaign begins with OnSelectStartShiro; OnStartBattle
 * then takes rice and days into a working copy, which changes during the battle and is stored only
 * by OnFinishBattle. Joining, taking castles, clearing a region and game over build on that order.
 * The random generator, the clock and the start hook are shared beyond one scene, so tests that
 * depend on them set them first, and the clock and hook are put back afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "campaign/CampaignWorld.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "lib/SaveData.h"
#include "rules/campaign/CampaignEvents.h"

namespace {

class CampaignEventsTest : public CampaignWorld {
 protected:
  // Drawing moves the shared generator on, so two lists agree only if it stood in the same state
  // before each.
  std::vector<int> Draws() {
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(eng::Random::Shared().Range(1, 7));
    return draws;
  }
  std::vector<int> NewComerIds() const {
    std::vector<int> ids;
    for (const auto& info : scene->newComerList) ids.push_back(info.bushoId);
    return ids;
  }
};

}  // namespace

// --- a new campaign ---------------------------------------------------------------

TEST_F(CampaignEventsTest, TheFirstCampaignStartsWithTheWorkedExampleRice) {
  // Without the old file, everything read back below must have been written by this start.
  std::filesystem::remove(data.SaveFile());
  scene->OnSelectStartShiro(11);
  SaveData::Init(true);  // all of it is on disk
  EXPECT_FALSE(scene->Record().IsNewGame());
  EXPECT_EQ(SaveData::GetInt("PPKEY__PLAYING_STORY"), 11);
  EXPECT_EQ(scene->Record().GetPlayCount(), 1);
  EXPECT_EQ(scene->Record().GetOwnedShiroIdList(), std::vector<int>{11});
  EXPECT_EQ(scene->Record().GetPlayAreaList(), std::vector<int>{1});
  // Play-count bonus 5 + 1, unlock bonus 3 x 0.4 = 1.2 -> 1.
  EXPECT_EQ(scene->Record().GetKomeCount(), 7);
  // All three are unlocked by the start itself, and the rice bonus above already counts them: 3 x
  // 0.4 is worked out after they join.
  EXPECT_THAT(scene->Record().GetBushoList(), ::testing::ElementsAre(1, 2, 7));
  EXPECT_EQ(scene->Koban().GetDaimyoBushoId(), 1);
  // A history entry is an event code, the day and an id. Code 1 is the start with its castle, 11
  // the daimyo joining and 12 a retainer joining, all on day 0.
  EXPECT_THAT(scene->Record().GetHistory(), ::testing::ElementsAre("1,0,11", "11,0,1", "12,0,2", "12,0,7"));
  EXPECT_THAT(scene->Record().GetUnlockedBushoList(), ::testing::ElementsAre(1, 2, 7));
  ASSERT_EQ(scene->newComerList.size(), 3u);
  EXPECT_EQ(scene->newComerList[0].reason, JoinBushoInfo::Daimyo);
  EXPECT_EQ(scene->newComerList[1].reason, JoinBushoInfo::Kasin);
  // The count is taken before the warlord itself is unlocked: the first finds none, the second
  // finds the first.
  EXPECT_EQ(scene->newComerList[0].nbUnlockedBusho, 0);
  EXPECT_EQ(scene->newComerList[1].nbUnlockedBusho, 1);
  EXPECT_TRUE(scene->newComerList[2].isUnlock);
  EXPECT_EQ(scene->GetHonkyoShiroId(), 11);
  EXPECT_EQ(scene->GetHonkyoShiroName(), "米沢城");
}

TEST_F(CampaignEventsTest, StartingWarlordsAreOrderedByCoinsThenIdAndNeedStartOrAnUnlock) {
  scene->Koban().AddKoban(7, 30);
  scene->Koban().AddKoban(3, 30);  // Start 0 and locked: does not join despite its coins
  scene->OnSelectStartShiro(11);
  // More coins come first, so 7 with 30 leads; 1 and 2 have none and follow by id.
  EXPECT_THAT(scene->Record().GetBushoList(), ::testing::ElementsAre(7, 1, 2));

  scene->Record().ClearPlayingData();
  // Emptied by hand so that the last loop sees only the second campaign's newcomers.
  scene->newComerList.clear();
  scene->Record().AddUnlockedBushoList(3);  // now unlocked: it joins
  scene->OnSelectStartShiro(11);
  EXPECT_THAT(scene->Record().GetBushoList(),
              ::testing::ElementsAre(3, 7, 1, 2));  // 3 and 7 tie at 30: smaller id first
  // Nobody is new this time: 1, 2 and 7 were unlocked by the first start and 3 by hand. Unlocks
  // and coins outlast ClearPlayingData.
  for (const auto& info : scene->newComerList) EXPECT_FALSE(info.isUnlock);
}

TEST_F(CampaignEventsTest, StartingRiceBonuses) {
  struct Case {
    int plays, retires, unlocked, playBonus, unlockBonus;
  };
  const Case cases[] = {
      {0, 0, 0, 5, 0}, {30, 40, 0, 5, 0}, {30, 20, 7, 15, 2}, {1, 0, 5, 6, 2}, {3, 3, 10, 5, 4}};
  // The play bonus is 5 plus plays minus retirements, never below 5: 30 and 20 give 15, while 30
  // and 40 stay at 5. The unlock bonus is 0.4 per warlord rounded down: 7 give 2.8, so 2.
  for (const auto& c : cases) {
    // Unlocked warlords would otherwise add up from case to case.
    SaveData::Clear();
    SaveData::SetInt("PPKEY__PLAY_COUNT", c.plays);
    SaveData::SetInt("PPKEY__RETIRE_COUNT", c.retires);
    for (int id = 1; id <= c.unlocked; ++id) scene->Record().AddUnlockedBushoList(100 + id);
    EXPECT_EQ(scene->CalcInitKomePlayCountBonus(), c.playBonus);
    EXPECT_EQ(scene->CalcInitKomeBushoUnlockBonus(), c.unlockBonus) << c.unlocked;
  }
}

// --- battles ---------------------------------------------------------------------------

TEST_F(CampaignEventsTest, TheFirstTwoStartsOfABattleReplayTheSameDraws) {
  scene->OnSelectStartShiro(11);
  SaveData::SetInt("PPKEY__DAYS", 33);
  scene->OnStartBattle();
  EXPECT_TRUE(scene->isUseBattleParrams);
  EXPECT_EQ(scene->bpKome, 7);
  EXPECT_EQ(scene->bpDays, 33);
  EXPECT_EQ(scene->Record().GetBattleRepeatCount(), 1);
  const auto first = Draws();
  scene->Record().DecKome(3);  // the app closes mid-battle: nothing of the battle is stored
  scene->Record().AddDays(10);

  // Starting again without a finish stands for the reopened game. Rice and days come from the
  // record once more, 7 and 33, not the 4 and 43 the broken-off battle had reached.
  scene->OnStartBattle();
  EXPECT_EQ(scene->bpKome, 7);
  EXPECT_EQ(scene->bpDays, 33);
  EXPECT_EQ(Draws(), first);

  // Notes what the generator gives from a known state, then returns it to that state. Equal draws
  // after the third start show that OnStartBattle neither reseeded it nor drew from it.
  eng::Random::Shared().Seed(12345);
  const auto unseeded = Draws();
  eng::Random::Shared().Seed(12345);
  eng::LogCapture log;
  scene->OnStartBattle();
  EXPECT_EQ(Draws(), unseeded);  // the third start is not reseeded
  EXPECT_EQ(scene->Record().GetBattleRepeatCount(), 3);
  // The message carries the count from before this start, while the record already holds 3.
  EXPECT_TRUE(log.Contains(eng::Log::Level::Info, "repeat count 2"));
}

TEST_F(CampaignEventsTest, FinishingABattleStoresItsRiceDaysReasonAndANewSeed) {
  scene->OnSelectStartShiro(11);
  const int seed = SaveData::GetInt("PPKEY__BATTLE_SEED");
  scene->OnStartBattle();
  // A battle may run its rice below zero, but the record stores 0.
  scene->bpKome = -4;
  scene->Record().AddDays(25);
  // The argument is the game-over reason; 2 is stored and ends the campaign.
  scene->OnFinishBattle(2);
  // Reads the save from disk again, so the checks see what was stored and not what was left in
  // memory.
  SaveData::Init(true);
  EXPECT_FALSE(scene->isUseBattleParrams);
  EXPECT_EQ(scene->Record().GetKomeCount(), 0);
  EXPECT_EQ(scene->Record().GetDays(), 25);
  EXPECT_EQ(scene->Record().GetGameOverReason(), 2);
  EXPECT_TRUE(scene->Record().IsGameOver());
  // The count returns to 0 along with the new seed, so the next battle gets its own repeats of its
  // own draws.
  EXPECT_EQ(scene->Record().GetBattleRepeatCount(), 0);
  EXPECT_NE(SaveData::GetInt("PPKEY__BATTLE_SEED"), seed);
}

TEST_F(CampaignEventsTest, FinishingWithoutABattleKeepsTheStoredRiceAndDays) {
  scene->OnSelectStartShiro(11);
  SaveData::SetInt("PPKEY__DAYS", 40);
  eng::LogCapture log;
  // No battle was started, so there is no working copy to store. Writing it anyway would replace
  // the real 7 and 40.
  scene->OnFinishBattle(0);
  EXPECT_EQ(scene->Record().GetKomeCount(), 7);
  EXPECT_EQ(scene->Record().GetDays(), 40);
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "without a battle"));
}

TEST_F(CampaignEventsTest, BattleSeedsSpanTheWholeIntRangeButItsTop) {
  // A fixed seed makes the 200 samples the same on each run.
  eng::Random::Shared().Seed(1);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    const int seed = CampaignEvents::NewBattleSeed();
    EXPECT_NE(seed, INT_MAX);
    // The flags only gather; one seed far below zero and one far above are enough to show that
    // both halves are reached.
    negative |= seed < -1000000;
    positive |= seed > 1000000;
  }
  EXPECT_TRUE(negative && positive);
}

TEST_F(CampaignEventsTest, ATakenCastleIsRecordedWithTheBattlesDays) {
  scene->OnSelectStartShiro(11);
  scene->OnStartBattle();
  scene->Record().AddDays(18);
  // The battle is finished first, so its 18 days are in the record when the castle's history entry
  // is written.
  scene->OnFinishBattle(0);
  scene->OnOccupation(12, {1, 2});
  EXPECT_EQ(scene->Record().GetHistory().back(), "2,18,12");
  EXPECT_THAT(scene->Record().GetOwnedShiroIdList(), ::testing::ElementsAre(11, 12));
  EXPECT_THAT(scene->Record().GetTiredBushoList(), ::testing::ElementsAre(1, 2));
  scene->OnOccupation(13, {7});
  // The tired list is replaced, not extended: 1 and 2 from the castle before are rested again.
  EXPECT_THAT(scene->Record().GetTiredBushoList(), ::testing::ElementsAre(7));
}

TEST_F(CampaignEventsTest, JoiningTwiceIsIgnoredAndALaterCampaignWritesItAgain) {
  scene->OnSelectStartShiro(11);
  // Drops the starting warlords, so NewComerIds below lists only who joins from here on.
  scene->newComerList.clear();
  scene->OnStartBattle();
  scene->Record().AddDays(12);
  JoinBushoInfo captured{5, JoinBushoInfo::Hobaku};
  // JoinBusho fills in the caller's info, which is why a variable is passed and read afterwards.
  scene->JoinBusho(captured);
  EXPECT_TRUE(captured.isUnlock);
  // Not a count of all unlocked warlords: 1, 2 and 7 are unlocked by now, yet 5 gets 0.
  EXPECT_EQ(captured.nbUnlockedBusho, 0);
  EXPECT_EQ(scene->Record().GetHistory().back(), "13,12,5");  // the battle's days
  const auto history = scene->Record().GetHistory();
  JoinBushoInfo again{5, JoinBushoInfo::Sikan};
  // The reason differs from the first time, but being in the campaign already is what counts: no
  // history entry and no second newcomer.
  scene->JoinBusho(again);
  EXPECT_EQ(scene->Record().GetHistory(), history);
  EXPECT_EQ(NewComerIds(), std::vector<int>{5});

  scene->OnFinishBattle(1);
  scene->Record().ClearPlayingData();
  scene->OnSelectStartShiro(11);
  JoinBushoInfo returning{5, JoinBushoInfo::Hikinuki};
  scene->JoinBusho(returning);
  // The unlock was kept from the earlier campaign, so the warlord joins and is written to history
  // again without being new.
  EXPECT_FALSE(returning.isUnlock);
  EXPECT_EQ(returning.nbUnlockedBusho, 1);  // itself, unlocked in the earlier campaign
  EXPECT_EQ(scene->Record().GetHistory().back(), "14,0,5");
}

// --- clear, game over, offering ----------------------------------------------------------

TEST_F(CampaignEventsTest, ARegionIsClearedOnceAllItsCastlesAreOwned) {
  // Owning nothing must not pass as owning everything.
  EXPECT_FALSE(scene->IsGameClear());  // nothing owned
  scene->OnSelectStartShiro(11);
  scene->OnOccupation(12, {});
  EXPECT_FALSE(scene->IsGameClear());
  scene->OnOccupation(13, {});
  EXPECT_TRUE(scene->IsGameClear());
  scene->OnGameClear();
  EXPECT_TRUE(scene->Record().IsNewGame());
  EXPECT_EQ(scene->Record().GetClearedAreaList(), std::vector<int>{1});

  // The same region won from another castle: the start does not matter, and the region is not
  // listed twice.
  scene->OnSelectStartShiro(12);
  scene->OnOccupation(11, {});
  scene->OnOccupation(13, {});
  scene->OnGameClear();
  EXPECT_EQ(scene->Record().GetClearedAreaList(), std::vector<int>{1});  // held once

  scene->OnSelectStartShiro(31);  // a region of one castle is cleared at its start
  EXPECT_TRUE(scene->IsGameClear());
}

TEST_F(CampaignEventsTest, GameOverClearsTheCampaign) {
  scene->OnSelectStartShiro(11);
  scene->Record().SetGameOverReason(1);
  EXPECT_TRUE(scene->Record().IsGameOver());
  // The reason goes with the campaign's data, so the next campaign does not begin as already over.
  scene->OnGameOver();
  EXPECT_TRUE(scene->Record().IsNewGame());
  EXPECT_FALSE(scene->Record().IsGameOver());
}

TEST_F(CampaignEventsTest, OfferingAllRiceCountsARetirementAndSometimesPaysTickets) {
  scene->OnSelectStartShiro(11);
  eng::Random::Shared().Seed(77);
  constexpr int kOfferings = 2000;
  int rewarded = 0;
  for (int i = 0; i < kOfferings; ++i) {
    // Each offering takes all the rice, so it is filled up again before the next one.
    scene->Record().SetKomeCount(9);
    const int tickets = scene->Record().GetNbItems(110);
    const bool reward = scene->ExecKenjyo();
    rewarded += reward;
    EXPECT_EQ(scene->Record().GetKomeCount(), 0);
    // A reward is always two tickets of item 110, compared with the number held just before.
    EXPECT_EQ(scene->Record().GetNbItems(110), tickets + (reward ? 2 : 0));
  }
  EXPECT_EQ(scene->Record().GetRetireCount(), kOfferings);
  // One offering in ten should pay. The margin allows 150 to 250 rewards in 2000, more than three
  // standard deviations of about 13 to each side, and the fixed seed keeps the result steady.
  EXPECT_NEAR(rewarded / static_cast<double>(kOfferings), 0.1, 0.025);
}

// --- regions -------------------------------------------------------------------------------

TEST_F(CampaignEventsTest, RegionNames) {
  const std::pair<int, const char*> names[] = {
      {1, "東北"}, {2, "関東"}, {3, "甲信・北陸"}, {4, "東海"}, {5, "近畿"}, {6, "山陰・山陽"},
      {7, "四国"}, {8, "九州"}, {100, "天下統一"}, {0, "??"},   {9, "??"}};
  scene->SetAreaId(6);
  EXPECT_EQ(scene->GetAreaName(), "山陰・山陽");
  // -1 asks for the current region, the same as no argument.
  EXPECT_EQ(scene->GetAreaName(-1), "山陰・山陽");
  for (const auto& [id, name] : names) EXPECT_EQ(scene->GetAreaName(id), name) << id;
  scene->SetAreaId(9);
  EXPECT_EQ(scene->GetAreaName(), "??");
}

TEST_F(CampaignEventsTest, ReinforcementsFromOtherRegions) {
  struct Case {
    std::vector<int> cleared;
    int current;
    bool enabled;
  };
  // What counts is a cleared region other than the current one: with 3 cleared, region 3 gets no
  // help but region 4 does, and with 3 and 4 cleared, region 3 gets it thanks to 4.
  const Case cases[] = {
      {{}, 3, false}, {{3}, 3, false}, {{3}, 4, true}, {{3, 4}, 3, true}, {{1, 2}, 5, true}};
  for (const auto& c : cases) {
    SaveData::Clear();
    for (int area : c.cleared) scene->Record().AddClearedAreaList(area);
    scene->SetAreaId(c.current);
    EXPECT_EQ(scene->IsEnableOtherAreaArmy(), c.enabled) << c.current;
  }
}

TEST_F(CampaignEventsTest, TheStartingRecordsClassNameFollowsTheLocalDate) {
  // The number after the month is its ten-day part: the 20th gives 1, the 21st gives 2, the 1st
  // gives 0, and the 31st still counts as 2. The times close to midnight would show a date taken
  // from another time zone.
  const std::pair<eng::DateTime, const char*> cases[] = {
      {eng::DateTime::FromParts(2018, 3, 20), "StartInfo_2018_03_1_0"},
      {eng::DateTime::FromParts(2018, 3, 21), "StartInfo_2018_03_2_0"},
      {eng::DateTime::FromParts(2019, 1, 1, 0, 5), "StartInfo_2019_01_0_0"},
      {eng::DateTime::FromParts(2020, 12, 31, 23, 59), "StartInfo_2020_12_2_0"},
  };
  for (const auto& [date, name] : cases) {
    eng::Clock::SetFixed(date.Ticks());
    EXPECT_EQ(GameScene::GetStartInfoClassName(), name);
  }
  // The checks in the loop do not end the test when they fail, so the real clock always comes back
  // for the tests after this one.
  eng::Clock::Reset();
}

TEST_F(CampaignEventsTest, TheStartingRecordGoesToTheBackendHookWhenThereIsOne) {
  std::vector<std::pair<int, std::string>> sent;
  GameScene::sendStartInfo = [&](int shiroId, const std::string& name) { sent.emplace_back(shiroId, name); };
  scene->OnSelectStartShiro(12);
  // The hook refers to the local `sent`, so it must go before the test ends. It is cleared ahead
  // of the ASSERT, which would leave the test early and keep the hook in place.
  GameScene::sendStartInfo = nullptr;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (std::pair<int, std::string>{12, "仙台城"}));
}
