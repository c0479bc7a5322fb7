/*
 * Acts on the started scene controller and reads the effect back from the controller itself, the
 * save store, the engine's clock and time scale, or the scene tree. The record object and the
 * static SaveData calls reach the same store, so a test may write through one and read through the
 * other. Store, clock and managers outlive the scene, which is why some tests clear, close or
 * reset them by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "campaign/CampaignWorld.h"
#include "data/GameDataManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "hub/GameScene.h"
#include "lib/SaveData.h"

namespace {

std::vector<std::string> PersistentNames() {
  std::vector<std::string> names;
  for (const auto& child : eng::Scene::Current().PersistentRoot().Children()) names.push_back(child->Name());
  return names;
}

class GameSceneTest : public CampaignWorld {};

}  // namespace

TEST_F(GameSceneTest, StartUpCreatesTheManagersInOrderAndOpensTheStoreLast) {
  EXPECT_EQ(GameScene::Instance(), scene);
  EXPECT_EQ(scene->GetNode().Name(), "GameScene");
  const auto names = PersistentNames();
  const std::vector<std::string> order = {"GameDataManager", "RewardedVideoAdManager",
                                          "InterstitialVideoAdManager", "MyIAPManager"};
  // Filtering keeps the tree's own order, so a missing, doubled or misplaced manager fails, while
  // other persistent nodes may stand in between.
  std::vector<std::string> managers;
  for (const auto& n : names)
    if (std::find(order.begin(), order.end(), n) != order.end()) managers.push_back(n);
  EXPECT_EQ(managers, order);
  ASSERT_NE(GameDataManager::Instance(), nullptr);
  EXPECT_TRUE(GameDataManager::Instance()->IsLoaded());
  EXPECT_NE(SaveData::Savedatabase(), nullptr);
  EXPECT_EQ(SaveData::Savedatabase()->Path(), data.DataDirPrefix());

  auto& root = eng::Scene::Current().Root();
  EXPECT_EQ(scene->GetGameCanvas(), root.FindChild("GameCanvas"));
  EXPECT_EQ(scene->GetAutoPlayCanvas(), root.FindChild("AutoPlayCanvas"));
  EXPECT_EQ(scene->GetFrameT(), root.FindChild("GameCanvas/FrameT"));
  EXPECT_EQ(scene->GetFrameB(), root.FindChild("GameCanvas/FrameB"));
  // Layout creates this canvas and does not switch it off, so start-up must have done it.
  EXPECT_FALSE(root.FindChild("AdCanvas")->ActiveSelf());
  EXPECT_FALSE(scene->GetReactionCurve(GameScene::CustomPunch).Empty());
  EXPECT_FALSE(scene->DebugSpeedUp || scene->DebugBigDamage || scene->DebugBigKoban);
}

TEST_F(GameSceneTest, BackToTitleRebuildsTheSceneButKeepsManagersAndTheOpenStore) {
  auto* manager = GameDataManager::Instance();
  SaveDataBase* store = SaveData::Savedatabase();
  const auto before = PersistentNames();
  scene->SetAreaId(6);
  scene->SetAutoPlay(true);
  scene->SetEnabledEventSystem(false);
  SaveData::SetInt("PPKEY__UNSAVED", 1);  // only in memory: a reopened store would lose it

  // This call asks for the reload and leaves the current scene standing; ApplyRequestedReload
  // below carries it out.
  scene->BackToTitle();
  EXPECT_EQ(GameScene::Instance(), scene);       // not under the caller's feet
  eng::Scene::Current().ApplyRequestedReload();  // as the frame loop does when the frame ends

  // Fetched again because the reload builds a new controller; the fixture's pointer still means
  // the old one.
  GameScene* rebuilt = GameScene::Instance();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->GetAreaId(), 0);
  EXPECT_FALSE(rebuilt->IsAutoPlay());
  // The block set before the reload must not carry over, or the title would come up deaf to input.
  EXPECT_TRUE(rebuilt->IsEnabledEventSystem());
  EXPECT_EQ(GameDataManager::Instance(), manager);
  EXPECT_EQ(SaveData::Savedatabase(), store);
  EXPECT_EQ(SaveData::GetInt("PPKEY__UNSAVED"), 1);
  EXPECT_EQ(PersistentNames(), before);  // no second copy of any manager
  EXPECT_NE(eng::Scene::Current().Root().FindChild("GameCanvas"), nullptr);
}

TEST_F(GameSceneTest, AMissingMasterDataResourceStopsStartUpBeforeTheStoreOpens) {
  eng::Scene::Current().DestroyAll();
  // SetUp has already opened the store. Without closing it, the null check at the end would see
  // that one instead of what the failed start-up left.
  SaveData::Close();
  std::filesystem::remove(eng::Paths::AssetsDir() / "Jsons/HelpData");
  GameScene::LoadScene(Layout);
  ASSERT_NE(GameScene::Instance(), nullptr);
  EXPECT_FALSE(GameScene::Instance()->IsStarted());
  EXPECT_EQ(GameScene::Instance()->StartupError(), "Jsons/HelpData: the resource is missing");
  EXPECT_EQ(SaveData::Savedatabase(), nullptr);
}

TEST_F(GameSceneTest, TheInputGateCountsBlocks) {
  struct Step {
    bool call;
    bool enabledAfter;
  };
  // The blocks outstanding after the steps are 0, 1, 2, 1, 0, 0. If the spare release at the start
  // counted as -1, the first block would bring the count to 0 and leave input on, failing the
  // second step.
  const Step steps[] = {{true, true},  // a release with nothing blocked
                        {false, false}, {false, false}, {true, false}, {true, true}, {true, true}};
  for (const auto& s : steps) {
    scene->SetEnabledEventSystem(s.call);
    EXPECT_EQ(scene->IsEnabledEventSystem(), s.enabledAfter);
    EXPECT_EQ(eng::InputDispatcher::Instance().IsEnabled(), s.enabledAfter);
  }
}

TEST_F(GameSceneTest, SpeedUpDrivesTheTimeScale) {
  scene->SetSpeedUp(true);
  EXPECT_TRUE(scene->IsSpeedUp());
  EXPECT_EQ(eng::Time::TimeScale(), 2.0f);
  scene->SetSpeedUp(false);
  EXPECT_FALSE(scene->IsSpeedUp());
  EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
}

TEST_F(GameSceneTest, TiredWarlordsFightWithOneStarLessOnlyWhileTheMapIsShown) {
  // Warlord 5 has rank 4 and is tired; warlord 4 has rank 2 and is not, so he shows that the loss
  // is per warlord.
  scene->Record().SetTiredBushoList({5});
  auto currentRank = [this](int bushoId) {
    return scene->Data().GetBushoDataItem(bushoId)->GetCurrentRank(scene->IsTiredOnMap(bushoId));
  };
  EXPECT_EQ(currentRank(5), 4);
  // A bare node with this name is enough, with no panel component on it: the controller goes by
  // the node under the game canvas.
  eng::Node* map = scene->GetGameCanvas()->CreateChild("MapPanel");
  EXPECT_EQ(currentRank(5), 3);
  EXPECT_EQ(currentRank(4), 2);
  map->DestroyImmediate();
  EXPECT_EQ(currentRank(5), 4);
}

TEST_F(GameSceneTest, TheTechniqueNameShowsTheWarlordsLevel) {
  // A copy, so that the shared master data stays as loaded. The name NA must give way to the one
  // found under plan id 110.
  BushoDataItem na = *scene->Data().GetBushoDataItem(1);
  na.AttackPlanId = 110;
  na.AttackPlanName = "NA";
  EXPECT_EQ(scene->GetAttackPlanName(na), "強攻");
  scene->Record().AddUnlockedBushoList(1);
  scene->Koban().AddKoban(1, 100);  // rank 3: level 2
  EXPECT_EQ(scene->GetAttackPlanName(na), "強攻++");
}

TEST_F(GameSceneTest, HelpPagesForTheFirstClearAppearOnceARegionIsCleared) {
  EXPECT_EQ(scene->GetHelpDataItemsByHelpCategory(1).size(), 1u);
  // Page 101 carries the parameter 1 and page 100 has none, so clearing region 1 takes the count
  // from 1 to 2.
  scene->Record().AddClearedAreaList(1);
  EXPECT_EQ(scene->GetHelpDataItemsByHelpCategory(1).size(), 2u);
}

TEST_F(GameSceneTest, SeasonReconciliation) {
  struct Case {
    int stored;  // -2: absent
    bool campaign;
    bool announced;
    bool campaignAfter;
  };
  // An absent or zero season number matches the current season 0 and changes nothing. A stored 3
  // differs, so the season is announced and a campaign under way ends; either way 0 is stored
  // afterwards.
  const Case cases[] = {
      {-2, true, false, true}, {0, true, false, true}, {3, true, true, false}, {3, false, true, false}};
  for (const auto& c : cases) {
    // The cases share one store, and the counts below hold only from an empty one.
    SaveData::Clear();
    if (c.stored != -2) SaveData::SetInt("PPKEY__SEASON_NUM", c.stored);
    if (c.campaign) {
      // Castle 11 brings its three starting warlords 1, 2 and 7; with warlord 4 that makes the
      // four counted below.
      scene->OnSelectStartShiro(11);
      scene->Record().AddUnlockedBushoList(4);
    }
    EXPECT_EQ(scene->ReconcileSeason(), c.announced) << c.stored;
    EXPECT_EQ(scene->Record().GetStoredSeasonNum(), 0);
    EXPECT_EQ(!scene->Record().IsNewGame(), c.campaignAfter) << c.stored;
    if (c.campaign) {
      // A new season loses the campaign under way, never the long-term progress.
      EXPECT_EQ(scene->Record().GetUnlockedBushoList().size(), 4u);
      EXPECT_EQ(scene->Record().GetPlayCount(), 1);
    }
  }
}

TEST_F(GameSceneTest, DailyBonusFallsDueADayAfterTheGrant) {
  const auto grant = eng::DateTime::FromParts(2018, 3, 20, 23);
  eng::Clock::SetFixed(grant.Ticks());
  SaveData::SetInt("PPKEY__REWARDED_VIDEO_AD_TERM", 3);
  EXPECT_EQ(scene->IsExistsLoginBonus(), 2);
  scene->OnAddedLoginBonus();
  EXPECT_EQ(SaveData::GetString("PPKEY__LOGIN_DATE"), std::to_string(grant.Ticks()));
  EXPECT_EQ(SaveData::GetInt("PPKEY__REWARDED_VIDEO_AD_TERM"), 0);
  // Nine hours after 23:00 is already the next calendar day, yet the result is 0: elapsed time
  // decides, not the date. After 24.5 hours the result is 3, as opposed to 2 before the first
  // grant.
  eng::Clock::SetFixed(grant.AddSeconds(9 * 3600).Ticks());
  EXPECT_EQ(scene->IsExistsLoginBonus(), 0);
  eng::Clock::SetFixed(grant.AddSeconds(24.5 * 3600).Ticks());
  EXPECT_EQ(scene->IsExistsLoginBonus(), 3);
  // The clock is shared by the whole process, so a fixed time would leak into later tests.
  eng::Clock::Reset();
}

TEST_F(GameSceneTest, DayRecordsAreSortedAndOnlyTheAndSaveFormStoresThem) {
  scene->SetAreaId(3);
  // Planted in list 1 of region 3 to show that additions to list 0 leave it alone.
  SaveData::SetList("PPKEY__ELAPSED_DAYS_RANKING_3_1", std::vector<std::string>{"1,old,season,x"});
  scene->AddElapsedDaysRankingAndSave("200,伊達家,米沢城,2018/03/20 09:30");
  // Without a region argument the current region 3 is used. The result is ordered by the leading
  // day count, so 150 goes before the stored 200.
  const auto placed = scene->AddElapsedDaysRanking("150,上杉家,春日山城,2018/03/21 10:00");
  EXPECT_THAT(placed, ::testing::ElementsAre("150,上杉家,春日山城,2018/03/21 10:00",
                                             "200,伊達家,米沢城,2018/03/20 09:30"));
  EXPECT_EQ(scene->GetElapsedDaysRankingList(3, 0).size(), 1u);  // not stored by the plain form
  scene->AddElapsedDaysRankingAndSave(3, "150,上杉家,春日山城,2018/03/21 10:00");
  EXPECT_EQ(scene->GetElapsedDaysRankingList(3, 0), placed);
  EXPECT_THAT(scene->GetElapsedDaysRankingList(3, 1), ::testing::ElementsAre("1,old,season,x"));
  EXPECT_TRUE(scene->GetElapsedDaysRankingList(4, 0).empty());
  SaveData::Init(true);
  EXPECT_EQ(scene->GetElapsedDaysRankingList(3, 0), placed);
}

TEST_F(GameSceneTest, DateTextFollowsTheStoredDays) {
  EXPECT_EQ(scene->GetDateText(), "1560年1月");
  // 366 days make a full leap year, which 1560 is, so the month is January again and the year
  // moves on by one.
  scene->Record().SetDays(366);
  EXPECT_EQ(scene->GetDateText(), "1561年1月");
}
