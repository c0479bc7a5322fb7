// The clear screen on its own: the rules of its numbers, the sequence in its order
// and timings, the buttons, the prize with its notice and level-up window, and
// leaving, which stores the record, the coins, the cleared region and the end of
// the campaign at once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/BushoLevelUpPanel.h"
#include "campaign/map/MapPanel.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "guidance/NoticePanel.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "ranking/RankingPanel.h"
#include "ranking/RankingTableViewController.h"
#include "screens/ResultsChronicle.h"
#include "screens/clear/GameClearPanel.h"
#include "screens/zukan/ZukanPanel.h"
#include "support/TestWorld.h"

namespace {

// Plays the clear of a finished region from the map to the title and checks each stage against the
// numbers set up for it. The map's OnContinue opens the screen, which counts, ranks and then shows
// its buttons; the next button announces the prize and the level-ups, and only then can the exit
// be tapped. Until that exit the ranking and the coins stay as they were, so tests can open other
// windows and find the save untouched. The fixture notes when each text appears, and the tests
// compare the gaps.
constexpr int kShikoku = 7;
constexpr int kOko = 705;
const std::string kEarlierRecord = "150,織田家,清洲城,2024/01/01 10:00";

// Whole fives count and the rest is lost: 23 rice give 4 days, 4 rice give none. A count below
// zero gives no bonus either.
TEST(GameClearRules, RiceLeftShortensTheDaysByOneInFive) {
  const std::vector<std::pair<int, int>> cases = {{23, 4}, {25, 5}, {5, 1}, {4, 0}, {0, 0}, {-3, 0}};
  for (const auto& [kome, days] : cases) EXPECT_EQ(GameClearPanel::CalcBonusDays(kome), days) << kome;
}

TEST(GameClearRules, TheFirstPlacePaysTwentyCoinsAnyOtherTen) {
  EXPECT_EQ(GameClearPanel::PrizeFor(1), 20);
  EXPECT_EQ(GameClearPanel::PrizeFor(2), 10);
  EXPECT_EQ(GameClearPanel::PrizeFor(50), 10);
}

TEST(GameClearRules, TheRecordAndItsPlace) {
  const auto at = eng::DateTime::FromParts(2024, 3, 5, 9, 7);
  // Month, day, hour and minute are padded to two digits.
  EXPECT_EQ(GameClearPanel::MakeRecord(196, "長宗我部家", "岡豊城", at),
            "196,長宗我部家,岡豊城,2024/03/05 09:07");
  const std::vector<std::string> list = {"120,a,b,c", "196,長宗我部家,岡豊城,2024/03/05 09:07", "300,a,b,c"};
  // The place counts from 1 and is found by the whole record text; 0 means the record isn't in the
  // list.
  EXPECT_EQ(GameClearPanel::RankOf(list, list[1]), 2);
  EXPECT_EQ(GameClearPanel::RankOf(list, "1,x,y,z"), 0);
}

class GameClearPanelTest : public ::testing::Test {
 protected:
  // A campaign at 岡豊城 with every castle of 四国 owned after 200 days, 23 rice
  // left and one earlier record of the region, better than this one.
  void SetUp() override {
    world.StartCampaign(kOko);
    GameScene& scene = world.Scene();
    // The starting castle is left out because starting the campaign already made it owned. With
    // the others added, the region is complete and the map treats the campaign as won.
    scene.Data().LoopShiroDataItem([&scene](const ShiroDataItem& shiro) {
      if (shiro.AreaId == kShikoku && shiro.Id != kOko) scene.Record().AddOwnedShiro(shiro.Id);
    });
    scene.Record().SetDays(200);
    // 23 rice shorten the 200 days to 196, which is still behind the earlier 150: second place,
    // and so a prize of 10 coins.
    scene.Record().SetKomeCount(23);
    scene.Record().SetStringList(GameScene::GetElapsedDaysRankingKey(kShikoku, 0), {kEarlierRecord});
    for (int id = 100; id <= 1200; id += 100) scene.Record().AddTutorialHistoryList(id);
    army = scene.Record().GetBushoList();
    ASSERT_GE(army.size(), 3u);
    // The first warlord is five coins short of his next level, the second twenty.
    for (int i = 0; i < 2; ++i) {
      const BushoDataItem& busho = *scene.Data().GetBushoDataItem(army[i]);
      // The first entry of the list is the total for the next level. With a prize of 10, five
      // short is reached and twenty short is not, so exactly one of these two rises.
      scene.Koban().AddKoban(busho.Id, KobanBook::GetKobanThList(busho.Rank)[0] - (i == 0 ? 5 : 20));
    }
    // The map is opened last, once castles, days, rice and coins are in place.
    map = &world.OpenMap();
    SoundManager::Instance()->PlayBgm(0);  // the map's music, faded out first
  }

  std::string Root() const { return "GameCanvas/GameClearPanel/**/"; }
  bool Shown(const std::string& name) { return world.IsVisible(Root() + name); }
  std::string Text(const std::string& name) { return world.Text(Root() + name); }
  void Tap(const std::string& path) {
    const auto result = world.Driver().Tap(path);
    ASSERT_TRUE(result) << result.message;
  }
  // Waits until the window has settled, then taps its backdrop and lets it go.
  template <class W>
  void TapAway() {
    // The instance may not exist yet, or may still be opening when a tap would be lost, so up to
    // 300 frames are given for it to settle.
    for (int i = 0; i < 300 && !(W::Instance && W::Instance->State() == WindowPanelBase::kState::Shown); ++i)
      world.Frames(1);
    ASSERT_NE(W::Instance, nullptr);
    world.TapBackdrop();
    world.Run(1);
  }
  // Runs frame by frame until the panel's buttons are up, noting when each text
  // first shows and what the day count says each time it changes.
  void PlayToTheButtons() {
    const double start = eng::Time::GameTime();
    // The limit of 20 seconds of game time ends the loop if the sequence gets stuck; the checks on
    // the buttons then fail instead of the test hanging.
    while (!Shown("buttonGroup0") && eng::Time::GameTime() - start < 20) {
      world.Frames(1);
      // The button group is in the list too, so its time is noted in the same frame that ends the
      // loop.
      for (const char* name : {"daimyoText", "titleText", "dateText", "elapsedDaysText", "bonusText",
                               "rankingText", "buttonGroup0"})
        if (!shownAt.count(name) && Shown(name)) shownAt[name] = eng::Time::GameTime() - start;
      // The first text is noted as well as each change, so a count going straight from 200 to 196
      // leaves two entries, while a running count would leave more.
      if (Shown("elapsedDaysText") && (dayTexts.empty() || dayTexts.back().first != Text("elapsedDaysText")))
        dayTexts.push_back({Text("elapsedDaysText"), eng::Time::GameTime() - start});
      // Remembers whether input was open in any frame before the buttons, which a look at the end
      // couldn't tell.
      if (world.Scene().IsEnabledEventSystem() && !Shown("buttonGroup0")) tappableEarly = true;
    }
  }

  // No ad ever loads: leaving goes straight to the title (the scenarios watch the video).
  TestWorld world = TestWorld::Builder()
                        .WithPinnedClock()
                        .WithCanvases({"GameCanvas"})
                        .WithSetting("ad_fill_rate", "0")
                        .Build();
  MapPanel* map = nullptr;
  std::vector<int> army;
  std::map<std::string, double> shownAt;
  std::vector<std::pair<std::string, double>> dayTexts;
  bool tappableEarly = false;
};

TEST_F(GameClearPanelTest, TheUnificationPlaysInItsOrderAndTimings) {
  // Both are switched on beforehand so that the screen has something to reset. A time scale left
  // above 1 would also falsify the gaps measured below.
  world.Scene().SetAutoPlay(true);
  world.Scene().SetSpeedUp(true);
  ASSERT_FALSE(map->OnContinue()) << "a won campaign opens the clear screen, not the menu";
  ASSERT_NE(GameClearPanel::Instance, nullptr);
  EXPECT_FALSE(world.Scene().IsAutoPlay());
  EXPECT_FALSE(world.Scene().IsSpeedUp());
  EXPECT_EQ(eng::Time::TimeScale(), 1);
  PlayToTheButtons();

  EXPECT_EQ(Text("daimyoText"), "長宗我部家");
  EXPECT_EQ(Text("titleText"), "四国統一");
  EXPECT_EQ(Text("dateText"), world.Scene().GetDateText());
  // The start is timed from the call, the later steps from one another, so the length of the
  // fanfare isn't fixed here. From the day count to the buttons it takes 1.5 + 1.5 + 1.5 + 0.5 = 5
  // seconds.
  EXPECT_NEAR(shownAt["daimyoText"], 1.0, 0.05) << "once the music has faded";
  // Compared exactly: the three texts appear in the same frame.
  EXPECT_EQ(shownAt["titleText"], shownAt["daimyoText"]);
  EXPECT_EQ(shownAt["dateText"], shownAt["daimyoText"]);
  EXPECT_GT(shownAt["elapsedDaysText"], shownAt["daimyoText"]) << "after the fanfare has played";
  EXPECT_NEAR(shownAt["bonusText"] - shownAt["elapsedDaysText"], 1.5, 0.05);
  ASSERT_EQ(dayTexts.size(), 2u);
  EXPECT_EQ(dayTexts[0].first, "攻略日数 : 200日");
  EXPECT_EQ(dayTexts[1].first, "攻略日数 : 196日") << "23 rice take off 4 days";
  EXPECT_NEAR(dayTexts[1].second - shownAt["bonusText"], 1.5, 0.05);
  EXPECT_NEAR(shownAt["rankingText"] - dayTexts[1].second, 1.5, 0.05);
  EXPECT_NEAR(shownAt["buttonGroup0"] - shownAt["rankingText"], 0.5, 0.05);
  EXPECT_EQ(Text("bonusText"), "残お米ボーナス : 4日短縮！！");
  // It did show, as its time above proves, and has given way to the note by the time the buttons
  // are up.
  EXPECT_FALSE(Shown("bonusText")) << "the bonus has faded out";
  EXPECT_TRUE(Shown("bonusNoteText")) << "its place says what shortened the count";
  EXPECT_EQ(Text("bonusNoteText"), "（200日 − 残お米ボーナス 4日）");
  EXPECT_EQ(Text("rankingText"), "四国統一番付 : 2位") << "behind the earlier 150 days";
  EXPECT_FALSE(tappableEarly) << "no taps before the buttons";
  EXPECT_FALSE(Shown("exitButton")) << "leaving waits for the reward";
  EXPECT_EQ(world.Scene().GetElapsedDaysRankingList(kShikoku, 0), std::vector<std::string>{kEarlierRecord})
      << "nothing is stored before the exit";
}

TEST_F(GameClearPanelTest, TheRankingButtonShowsTheRegionsRankingWithTheNewClearAtItsPlace) {
  map->OnContinue();
  PlayToTheButtons();
  Tap(Root() + "rankingButton");
  world.Run(2);
  ASSERT_NE(RankingPanel::Instance, nullptr);
  EXPECT_EQ(world.Text("GameCanvas/RankingPanel/**/areaText"), "四国地方");
  // The rows hold the new clear although the stored list, checked below, has only the earlier one:
  // it is added for display.
  const auto& rows = RankingPanel::Instance->rankingTableViewController->tableData;
  ASSERT_EQ(rows.size(), 2u) << "the earlier 150 days and the new clear";
  EXPECT_EQ(rows[0].elapsedDays, 150);
  EXPECT_EQ(rows[1].rank, 2) << "the new clear at its place, as the screen said";
  EXPECT_GT(rows[1].elapsedDays, 150);
  EXPECT_EQ(world.Scene().GetElapsedDaysRankingList(kShikoku, 0), std::vector<std::string>{kEarlierRecord})
      << "showing it stores nothing";
  TapAway<RankingPanel>();
  EXPECT_EQ(RankingPanel::Instance, nullptr);
  EXPECT_TRUE(Shown("nextButton")) << "the screen waits on";
}

TEST_F(GameClearPanelTest, TheArmyAndTheChronicleOpenBesideItAndTheChronicleEndsWithTheUnification) {
  map->OnContinue();
  PlayToTheButtons();
  Tap(Root() + "myArmyButton");
  world.Run(1.5);
  ASSERT_NE(ZukanPanel::Instance, nullptr);
  EXPECT_EQ(ZukanPanel::Instance->mode, ZukanPanel::kMode::MyArmy);
  // The army window has to be gone before the chronicle's button is tapped, since it lies over the
  // screen.
  TapAway<ZukanPanel>();
  ExpectChronicleEndsWith(world, Root() + "historyButton", "<size=40>地方統一、成る。 </size>");
  EXPECT_TRUE(Shown("nextButton"));
}

TEST_F(GameClearPanelTest, ThePrizeLiftsAWarlordShortByAsManyCoinsOrFewerButNotOneMore) {
  GameScene& scene = world.Scene();
  constexpr int prize = GameClearPanel::kPrize;
  // army[0] stays five short; army[1] comes to exactly the prize short, army[2] one more.
  const std::vector<std::pair<int, int>> shortBy = {{army[1], prize}, {army[2], prize + 1}};
  // Coins are added until each warlord lacks exactly the wanted number. Levels need different
  // totals, so the distance is asked for first and must be at least as large as the wanted one.
  for (const auto& [id, want] : shortBy) {
    const int toNext = scene.Koban().CalcKobanToNextBushoLevel(id);
    ASSERT_GE(toNext, want) << id;
    scene.Koban().AddKoban(id, toNext - want);
    ASSERT_EQ(scene.Koban().CalcKobanToNextBushoLevel(id), want) << id;
  }
  // The limit is included: a warlord short by exactly the prize is lifted, one coin more and he is
  // not. The result keeps the order of the ids passed in.
  EXPECT_EQ(GameClearPanel::LiftedByPrize({army[0], army[1], army[2]}, prize),
            (std::vector<int>{army[0], army[1]}));
}

TEST_F(GameClearPanelTest, NextPaysThePrizeLiftsTheWarlordsItReachesAndLeavingStoresItAll) {
  std::map<int, int> coins;
  // The balances are taken before the screen opens, as the measure for both checks: unchanged
  // after the level-up, ten more after leaving.
  for (int id : army) coins[id] = world.Scene().Koban().GetKoban(id);
  const int daimyoCoins = coins[army[0]];
  map->OnContinue();
  PlayToTheButtons();
  Tap(Root() + "nextButton");
  world.Run(1);
  EXPECT_FALSE(Shown("buttonGroup0"));
  ASSERT_NE(NoticePanel::Instance, nullptr);
  EXPECT_EQ(world.Text("GameCanvas/NoticePanel/**/titleText"), "クリア報酬");
  EXPECT_EQ(world.Text("GameCanvas/NoticePanel/**/bodyText"), "自軍武将全員に小判10枚付与しました。");
  // The level-up window follows when the notice is closed, so the notice has to be tapped away
  // first.
  TapAway<NoticePanel>();

  ASSERT_NE(BushoLevelUpPanel::Instance, nullptr) << "ten coins lift the warlord five short";
  EXPECT_EQ(world.Text("GameCanvas/BushoLevelUpPanel/**/bushoNameText"),
            world.Scene().Data().GetBushoDataItem(army[0])->Name);
  // The exit stays hidden while a level-up window is open, so the player can't leave between the
  // notice and the last warlord.
  EXPECT_FALSE(Shown("exitButton"));
  EXPECT_EQ(world.Scene().Koban().GetKoban(army[0]), daimyoCoins) << "the coins are paid on leaving";
  // Taps before the new level shows have no effect, so the tap is repeated every quarter second,
  // for ten seconds at most.
  for (int i = 0; i < 40 && BushoLevelUpPanel::Instance; ++i) {  // a tap once the new level shows
    world.TapBackdrop();
    world.Run(0.25);
  }
  world.Run(0.5);
  EXPECT_EQ(BushoLevelUpPanel::Instance, nullptr) << "only one warlord was lifted";
  ASSERT_TRUE(Shown("exitButton"));

  Tap(Root() + "exitButton");
  // At 0.2 seconds the campaign must still be under way; the next second takes in both the storing
  // and the return to the title.
  world.Run(0.2);
  EXPECT_FALSE(world.Scene().Record().IsNewGame()) << "half a second passes first";
  world.Run(1);
  EXPECT_EQ(GameClearPanel::Instance, nullptr) << "the scene went back to the title";
  // Fetched anew, since the game has gone back to the title, and what is read below has to come
  // from the scene that now runs.
  GameScene& scene = world.Scene();
  const auto records = scene.GetElapsedDaysRankingList(kShikoku, 0);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], kEarlierRecord);
  // 196 is the shortened count, not the 200 days played, and the date comes from the pinned clock.
  EXPECT_EQ(records[1], "196,長宗我部家,岡豊城,2024/05/15 09:30");
  // Every warlord of the army is paid the same, whether or not the prize lifted him.
  for (const auto& [id, before] : coins) EXPECT_EQ(scene.Koban().GetKoban(id), before + 10) << id;
  EXPECT_EQ(scene.Record().GetClearedAreaList(), std::vector<int>{kShikoku});
  EXPECT_TRUE(scene.Record().IsNewGame());
  // Input was blocked during the sequence and must be open again, or the title couldn't be tapped.
  EXPECT_TRUE(scene.IsEnabledEventSystem());
}

}  // namespace
