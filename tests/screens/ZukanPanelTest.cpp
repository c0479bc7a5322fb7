// The encyclopedia as the player meets it, on the shipped data: the coin page and
// the castle pages turned by the arrows, locked rows, the complete and
// truly-complete rewards (each paid once, also across a relaunch), koban tickets
// with the level-up window, the technique description, tutorial 900, the army
// mode, the siege's castle view and the title's reward icon.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordingShareSheet.h"
#include "battle/AttackPanel.h"
#include "battle/AttackerPanel.h"
#include "battle/BushoLevelUpPanel.h"
#include "battle/BushoRow.h"
#include "campaign/title/TitlePanel.h"
#include "data/MasterData.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "guidance/HelpPanel.h"
#include "hub/GameScene.h"
#include "screens/zukan/ZukanPanel.h"
#include "screens/zukan/ZukanTableViewController.h"
#include "support/TestWorld.h"

namespace {

constexpr int kOura = 101;       // 大浦城, the first castle
constexpr int kTamenori = 1012;  // 大浦 為則, its holder in 1560
constexpr int kTamenobu = 1011;  // 津軽 為信, who was 大浦 為信 in the 1560s
constexpr int kHiyama = 103;  // 檜山城: 安東 愛季 (rank 4), 安東 実季 and 安東 茂季 (rank 2)
constexpr int kSanekata = 1032;
constexpr int kChikasue = 1031;
constexpr int kShigesue = 1033;
constexpr int kHiyamaIndex = 2;  // its page
constexpr int kInabayama = 401;  // 稲葉山城: three of its warlords start a campaign there

constexpr const char* kPanel = "GameCanvas/ZukanPanel";
constexpr const char* kNotice = "GameCanvas/NoticePanel";

// Page -1 is the coin page and 0 to 4 are castles. From 0 by +1, page 1 is empty, so the turn
// lands on 2; from 4 by +1 it runs off the end to -1. The start page need not be valid: -7 by +1
// gives -6, still below the coin page, and is expected on the last castle, 4, where counting
// modulo the six pages would give 0.
TEST(ZukanPanelRules, PagesTurnWithWrapAndPassOverCastlesWithNobodyUnlocked) {
  // Five castle pages, of which 1 and 3 have nobody unlocked.
  const auto empty = [](int page) { return page == 1 || page == 3; };
  const struct {
    int from, step, to;
  } cases[] = {
      {-1, +1, 0}, {0, +1, 2}, {2, +1, 4},  {4, +1, -1},  // onwards, the coin page after the last castle
      {-1, -1, 4}, {4, -1, 2}, {2, -1, 0},  {0, -1, -1},  // backwards
      {1, +1, 2},  {3, -1, 2}, {-7, +1, 4},               // from a page that is itself passed over
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZukanPanel::TurnPage(c.from, c.step, 5, empty), c.to) << c.from << " by " << c.step;
  // With nobody unlocked the search must still end, and the coin page is where it stops; a loop
  // that only looked for a castle with someone in it would never return.
  EXPECT_EQ(ZukanPanel::TurnPage(-1, +1, 5, [](int) { return true; }), -1)
      << "nobody unlocked: the coin page";
  // With no castles the last page is 0 - 1 = -1, the coin page itself, so a backward turn stays
  // where it is.
  EXPECT_EQ(ZukanPanel::TurnPage(-1, -1, 0, empty), -1) << "no castles at all";
}

// GoogleTest builds a new fixture for each test, so each has a world of its own. The tests write
// unlocks, coins and items straight into the record before they open the window, then read the
// page back through its nodes.
class ZukanPanelTest : public ::testing::Test {
 protected:
  // The tutorial is marked as seen so that its help window does not come up over the page. The
  // tutorial's own test at the end uses a plain TEST and its own world to go without this.
  void SetUp() override {
    world.PaintBackground();
    Scene().Record().AddTutorialHistoryList(ZukanPanel::kTutorialId);
  }
  GameScene& Scene() { return world.Scene(); }
  // ASSERT_TRUE returns from this helper only: a failed tap fails the test with the driver's
  // message, but the test body runs on to its next line.
  void Ok(eng::DriverResult result) { ASSERT_TRUE(result) << result.message; }
  void Unlock(std::initializer_list<int> ids) {
    for (int id : ids) Scene().Record().AddUnlockedBushoList(id);
  }
  // Opens the window and lets it settle.
  ZukanPanel& Open(std::function<ZukanPanel*()> open) {
    // The callable must return an open window, as the pointer is dereferenced below.
    ZukanPanel* panel = open();
    // A castle page pays its reward about 1 s after opening, so after 1.2 s a reward that is due
    // has been paid and its notice is up. A shorter wait would read the page before the payment.
    world.Run(1.2);
    return *panel;
  }
  ZukanPanel& OpenZukan() {
    return Open([this] { return ZukanPanel::Open(world.Canvas()); });
  }
  void Tap(const std::string& name) {
    Ok(world.Driver().Tap(std::string(kPanel) + "/**/" + name));
    // Shorter than the second a page takes before it pays, so a test that turns to a castle must
    // run on for about 1 s before it can say whether a reward came.
    world.Run(0.3);
  }
  std::string Text(const std::string& name) { return world.Text(std::string(kPanel) + "/**/" + name); }
  bool Shown(const std::string& name) { return world.IsVisible(std::string(kPanel) + "/**/" + name); }
  // A part of the row showing the warlord.
  static std::string Row(int bushoId, const std::string& part = "") {
    return "busho_" + std::to_string(bushoId) + (part.empty() ? "" : "/**/" + part);
  }
  // Title and body joined by a colon, so one comparison covers both. An empty result means that no
  // notice is open, which is how the tests check that nothing was paid.
  std::string Notice() {
    if (!world.Driver().Exists(kNotice)) return "";
    return world.Text(std::string(kNotice) + "/**/titleText") + ":" +
           world.Text(std::string(kNotice) + "/**/bodyText");
  }
  // The notice gets a second to settle before the tap, then up to 3 s to go. The last 0.1 s runs a
  // few more frames, since callers read the page's rows straight afterwards.
  void CloseNotice() {
    world.Run(1);
    world.TapBackdrop();
    Ok(world.Driver().WaitGone(kNotice, 3));
    world.Run(0.1);
  }
  // The list's warlords, top to bottom.
  static std::vector<int> RowIds();

  TestWorld world =
      TestWorld::Builder().WithPinnedClock().WithLogCapture().WithCanvases({"GameCanvas"}).Build();
};

// Reads the table's data, not the row nodes, so the result does not depend on what is scrolled
// into view. The window must be open, as Instance is used unchecked.
std::vector<int> ZukanPanelTest::RowIds() {
  std::vector<int> ids;
  for (const auto& row : ZukanPanel::Instance->zukanTableViewController->tableData)
    ids.push_back(row.bushoDataItem->Id);
  return ids;
}

TEST_F(ZukanPanelTest, FromTheTitleTheCoinPageComesFirstAndNextSkipsToTheFirstCastleWithSomeoneUnlocked) {
  // A warlord's id is his castle's id with one more digit: 4011 belongs to castle 401 and 1033 to
  // 103. The coins below make 4011 come first, against both id order and the order of unlocking,
  // so only sorting by coins gives the expected rows.
  Unlock({kShigesue, 4011});
  Scene().Koban().AddKoban(4011, 80);
  Scene().Koban().AddKoban(kShigesue, 30);
  ZukanPanel& panel = OpenZukan();
  EXPECT_EQ(Text("titleText"), "小判トップ20");
  EXPECT_TRUE(Shown("prevButton"));
  EXPECT_TRUE(Shown("nextButton"));
  EXPECT_FALSE(Shown("shiroIcon"));
  EXPECT_FALSE(Shown("rewardText"));
  // On the coin page the footer counts the warlords of the whole game; on a castle page, as
  // checked further down, only that castle's: 1/3.
  EXPECT_EQ(Text("footerText"), "解放した武将 2/302");
  EXPECT_EQ(RowIds(), (std::vector<int>{4011, kShigesue}));
  EXPECT_EQ(panel.GetCurrentShiroId(), 0);

  Tap("nextButton");
  EXPECT_EQ(panel.GetCurrentShiroId(), kHiyama) << "大浦城 and 三戸城 have nobody unlocked";
  EXPECT_EQ(Text("titleText"), "檜山城");
  EXPECT_TRUE(Shown("shiroIcon"));
  EXPECT_EQ(Text("footerText"), "解放した武将 1/3");
  EXPECT_EQ(Text("rewardText"), "コンプ報酬ワード : 秋田,米代川");
  EXPECT_FALSE(Shown("compFlag0"));
  Tap("prevButton");
  EXPECT_EQ(panel.GetCurrentShiroId(), 0);
  Tap("prevButton");
  EXPECT_EQ(Text("titleText"), "稲葉山城")
      << "backwards from the coin page: the last castle with someone unlocked";
}

TEST_F(ZukanPanelTest, LockedRowsShowOnlyTheirRankAndUnlockedOnesTheirCoinsAndTechnique) {
  Unlock({kChikasue});
  Scene().Koban().AddKoban(kChikasue, 120);
  Open([this] { return ZukanPanel::OpenOnShiro(world.Canvas(), kHiyama); });

  EXPECT_EQ(Text(Row(kChikasue, "nameText")), "安東 愛季");
  EXPECT_EQ(Text(Row(kChikasue, "kobanText")), "120");
  // 120 coins held and 80 to go put this rank 4 warlord's next level at 200.
  EXPECT_EQ(Text(Row(kChikasue, "nextLevelText")), "あと80");
  EXPECT_TRUE(Shown(Row(kChikasue, "rankStars")));
  EXPECT_TRUE(Shown(Row(kChikasue, "footerGroup")));
  EXPECT_FALSE(Shown(Row(kChikasue, "lockedIcon")));
  EXPECT_FALSE(Shown(Row(kChikasue, "useTicketButton"))) << "no koban ticket held";

  EXPECT_EQ(Text(Row(kSanekata, "nameText")), "");
  EXPECT_TRUE(Shown(Row(kSanekata, "lockedIcon")));
  EXPECT_TRUE(Shown(Row(kSanekata, "lockedRankStars")));
  for (const char* hidden : {"rankStars", "footerGroup", "shiroText", "useTicketButton"})
    EXPECT_FALSE(Shown(Row(kSanekata, hidden))) << hidden;
  // Locked warlords keep their rows: one of the three is unlocked, yet the list holds all three.
  EXPECT_EQ(ZukanPanel::Instance->zukanTableViewController->GetDataCount(), 3);
}

// The castle's page names the castle in its title, so a warlord known by a later name
// gives his name of the 1560s there; elsewhere the row names his castle.
TEST_F(ZukanPanelTest, ACastlePageGivesTheNameOfThe1560sWhereOtherPagesGiveTheCastle) {
  constexpr int kTachibanayama = 801;
  constexpr int kAkitoshi = 8010;  // 立花 鑑載, who held it in 1560
  constexpr int kDosetsu = 8011;   // 立花 道雪, then 戸次 鑑連
  constexpr int kJoun = 8014;      // 高橋 紹運, then 吉弘 鎮理
  Unlock({kAkitoshi, kDosetsu, kJoun});
  // Coins for him alone put him at the head of the coin page, where his row is read again at the
  // end of the test.
  Scene().Koban().AddKoban(kDosetsu, 30);
  ZukanPanel& panel = Open([&] { return ZukanPanel::OpenOnShiro(world.Canvas(), kTachibanayama); });
  EXPECT_EQ(Text(Row(kDosetsu, "nameText")), "立花 道雪");
  EXPECT_EQ(Text(Row(kDosetsu, "shiroText")), "旧名 戸次 鑑連");
  EXPECT_EQ(Text(Row(kJoun, "shiroText")), "旧名 吉弘 鎮理");
  EXPECT_EQ(Text(Row(kAkitoshi, "shiroText")), "立花山城") << "no other name";
  world.Screenshot("zukan-former-names");

  Tap("prevButton");  // no castle before it has anyone unlocked
  ASSERT_EQ(panel.GetCurrentShiroId(), 0) << "the coin page";
  EXPECT_EQ(Text(Row(kDosetsu, "shiroText")), "立花山城");
}

TEST_F(ZukanPanelTest, ACompleteCastlePaysItsWarlordsOnceWithItsNoticeAndTheFirstWord) {
  Unlock({kChikasue, kSanekata, kShigesue});
  // The three start from 20, 5 and 0 coins and must end at 120, 105 and 100, which tells a reward
  // that is added from one that overwrites the balance.
  Scene().Koban().AddKoban(kSanekata, 20);
  Scene().Koban().AddKoban(kChikasue, 5);
  ZukanPanel& panel = Open([this] { return ZukanPanel::OpenOnShiro(world.Canvas(), kHiyama); });
  EXPECT_EQ(Notice(), "コンプリート:所属武将小判 +100\nワード「秋田,米代川」獲得");
  EXPECT_EQ(Scene().Koban().GetKoban(kChikasue), 105);
  EXPECT_EQ(Scene().Koban().GetKoban(kSanekata), 120);
  EXPECT_EQ(Scene().Koban().GetKoban(kShigesue), 100);
  EXPECT_TRUE(Scene().Record().IsCompRewardObtained(kHiyama)) << "stored before the notice is read";
  EXPECT_TRUE(Shown("compFlag0"));
  EXPECT_FALSE(Shown("compFlag1"));
  world.Run(1);
  EXPECT_FALSE(Shown("rewardText")) << "the word is taken once the notice has settled";
  CloseNotice();
  EXPECT_EQ(Text(Row(kSanekata, "kobanText")), "120") << "the rows show the new coins";

  // No other castle has anyone unlocked, so next leads to the coin page and prev wraps back to
  // this castle: a real second visit, on which the reward could be paid again.
  Tap("nextButton");
  Tap("prevButton");
  EXPECT_EQ(panel.GetCurrentShiroId(), kHiyama);
  world.Run(1);
  EXPECT_EQ(Notice(), "") << "paid once only";
  EXPECT_EQ(Scene().Koban().GetKoban(kShigesue), 100);
  EXPECT_EQ(Text("rewardText"), "真コンプ報酬ワード : 斗星");
}

TEST_F(ZukanPanelTest, ATrulyCompleteCastlePaysTheCompleteRewardFirstAndTheTrueOneOnTheNextVisit) {
  // 1041 belongs to the following castle and is unlocked only so that nextButton has a castle page
  // to reach, one whose reward line is still showing.
  Unlock({kChikasue, kSanekata, kShigesue, 1041});
  // 400 coins are the top level for the rank 4 warlord and 150 for the two of rank 2. All three at
  // the top is what makes the castle truly complete.
  Scene().Koban().AddKoban(kChikasue, 400);
  Scene().Koban().AddKoban(kSanekata, 150);
  Scene().Koban().AddKoban(kShigesue, 150);
  ZukanPanel& panel = Open([this] { return ZukanPanel::OpenOnShiro(world.Canvas(), kHiyama); });
  EXPECT_TRUE(Shown("compFlag1"));
  // Only the title, up to the colon, is compared. The true reward's title begins with 真・, so the
  // two cannot be confused.
  EXPECT_EQ(Notice().substr(0, Notice().find(':')), "コンプリート") << "at most one reward a visit";
  EXPECT_FALSE(Scene().Record().IsTrueCompRewardObtained(kHiyama));
  CloseNotice();

  // Refresh stands in for the next visit. The line is read after 0.2 s, while the true reward is
  // still due; the further second brings the payment and its notice.
  panel.Refresh();
  world.Run(0.2);
  EXPECT_EQ(Text("rewardText"), "真コンプ報酬ワード : 斗星");
  world.Run(1);
  EXPECT_EQ(Notice(), "真・コンプリート:所属武将の経過日数が軽減\nワード「斗星」獲得");
  EXPECT_TRUE(Scene().Record().IsTrueCompRewardObtained(kHiyama));
  // 150 coins at the start plus 100 from the complete reward.
  EXPECT_EQ(Scene().Koban().GetKoban(kShigesue), 250) << "the true reward pays no coins";
  CloseNotice();

  Tap("nextButton");
  EXPECT_EQ(Text("rewardText"), "コンプ報酬ワード : 相馬,妙見") << "小高城's line";
  Tap("prevButton");
  world.Run(1);
  EXPECT_FALSE(Shown("rewardText")) << "both taken: no line, also after a page that showed one";
  EXPECT_EQ(Notice(), "");
}

TEST_F(ZukanPanelTest, AKobanTicketThatLiftsAWarlordShowsTheLevelUpWindowAndTheLastOneHidesTheButtons) {
  Unlock({kChikasue, kSanekata});
  Scene().Koban().AddKoban(kSanekata, 35);   // 5 short of level 1
  Scene().Koban().AddKoban(kChikasue, 400);  // top level
  // Item 110 is the koban ticket; each one used adds 10 coins. Two are held, one for each tap
  // below.
  Scene().Record().AddItem(110, 2);
  Open([this] { return ZukanPanel::OpenOnShiro(world.Canvas(), kHiyama); });
  EXPECT_EQ(Text(Row(kSanekata, "ticketNumText")), "残り2枚");
  EXPECT_FALSE(Shown(Row(kChikasue, "nextLevelText"))) << "no あと at the top level";

  Tap(Row(kSanekata, "useTicketButton"));
  world.Run(0.5);
  EXPECT_EQ(Notice(), "小判券:小判を10枚あげました。");
  // 35 + 10 = 45 passes the first level at 40. The coins are stored while the notice is still up;
  // the level-up window comes only after the notice has gone.
  EXPECT_EQ(Scene().Koban().GetKoban(kSanekata), 45);
  EXPECT_EQ(Scene().Record().GetNbItems(110), 1);
  EXPECT_EQ(Text(Row(kChikasue, "ticketNumText")), "残り1枚") << "every row follows the tickets held";
  world.Run(1);
  Ok(world.Driver().Tap(std::string(kNotice) + "/**/titleText"));  // the notice goes on a tap on its window
  Ok(world.Driver().WaitFor("GameCanvas/BushoLevelUpPanel", 3));
  EXPECT_TRUE(BushoLevelUpPanel::Instance->isKobanStored);
  world.Run(2);
  EXPECT_EQ(world.Text("GameCanvas/BushoLevelUpPanel/**/msgText"), "技が強化されました。");
  Ok(world.Driver().TapUntilGone("GameCanvas/BushoLevelUpPanel", 10));
  world.Run(0.2);
  EXPECT_EQ(Text(Row(kSanekata, "kobanText")), "45");
  // The second level of rank 2 is at 150, and 150 - 45 = 105.
  EXPECT_EQ(Text(Row(kSanekata, "nextLevelText")), "あと105");

  Tap(Row(kChikasue, "useTicketButton"));
  world.Run(1.5);
  EXPECT_EQ(Scene().Koban().GetKoban(kChikasue), 410) << "a top-level warlord still gets the coins";
  world.TapBackdrop();
  Ok(world.Driver().WaitGone(kNotice, 3));
  // Gives a level-up window the time to appear; checked at once, its absence would prove nothing.
  world.Run(1);
  EXPECT_FALSE(world.Driver().Exists("GameCanvas/BushoLevelUpPanel")) << "and no level-up";
  EXPECT_FALSE(Shown(Row(kChikasue, "useTicketButton")));
  EXPECT_FALSE(Shown(Row(kSanekata, "useTicketButton"))) << "the last ticket hides every row's button";
}

TEST_F(ZukanPanelTest, TheShareButtonSharesTheScreenWithTheEncyclopediasHeading) {
  RecordingShareSheet::Install();
  OpenZukan();
  Tap("shareButton");
  world.Run(1);
  EXPECT_EQ(RecordingShareSheet::texts, std::vector<std::string>{"トモカゼプレイログ -図鑑- #トモカゼ"});
  // The recorder is installed for the whole process, so it has to be taken out again. The test
  // uses no ASSERT in its own body, so a failed check still reaches this line.
  RecordingShareSheet::Uninstall();
}

TEST_F(ZukanPanelTest, TheTechniqueNameOpensItsDescriptionAndTheNameAsksForASearch) {
  Unlock({kChikasue});
  Open([this] { return ZukanPanel::OpenOnShiro(world.Canvas(), kHiyama); });
  Tap(Row(kChikasue, "attackPlanText"));
  world.Run(1);
  EXPECT_TRUE(world.IsOpen("AttackPlanDescriptionPanel"));
  world.TapBackdrop();
  world.Run(1);
  Tap(Row(kChikasue, "nameText"));
  world.Run(1);
  ASSERT_TRUE(world.IsOpen("YesNoPanel"));
  EXPECT_EQ(world.Text("GameCanvas/YesNoPanel/**/msgText"), "「安東愛季」をググりますか？")
      << "the name without its blank";
}

TEST_F(ZukanPanelTest, TheArmyModeListsTheLordFirstThenByRankWithoutPageTurning) {
  world.StartCampaign(kInabayama);
  const std::vector<int> army = Scene().Record().GetBushoList();
  ASSERT_GE(army.size(), 2u);
  Open([this] { return ZukanPanel::Open(world.Canvas(), ZukanPanel::kMode::MyArmy); });
  EXPECT_EQ(Text("titleText"), "自軍武将");
  EXPECT_FALSE(Shown("prevButton"));
  EXPECT_FALSE(Shown("nextButton"));
  const std::vector<int> rows = RowIds();
  ASSERT_EQ(rows.size(), army.size());
  EXPECT_EQ(rows.front(), Scene().Koban().GetDaimyoBushoId());
  const MasterData& data = Scene().Data();
  // Starts at 2 so that the first pair compared is rows 1 and 2. The lord in row 0 leads whatever
  // his rank, and may stand above warlords of a higher one.
  for (size_t i = 2; i < rows.size(); ++i)
    EXPECT_GE(data.GetBushoDataItem(rows[i - 1])->Rank, data.GetBushoDataItem(rows[i])->Rank);
  EXPECT_FALSE(world.IsOpen("HelpPanel")) << "the tutorial belongs to the encyclopedia mode";
}

TEST_F(ZukanPanelTest, TheSiegesCastleViewOpensOnItsCastleEvenWithNobodyUnlocked) {
  Scene().Record().AddTutorialHistoryList(300);  // past the roster's tutorial and the beginners' tips
  for (int i = 0; i < 5; ++i) Scene().Record().IncPlayCount();
  world.StartCampaign(kInabayama);
  // The castle numbered after the home castle is besieged. None of its warlords is unlocked, so
  // the arrows would pass over its page, but opening on a castle directly must not.
  AttackPanel::Open(*Scene().Data().GetShiroDataItem(kInabayama + 1));
  world.Run(6);  // the siege's opening, and the siege tutorial of the play count
  if (world.IsOpen("HelpPanel")) Ok(world.Driver().TapUntilGone("GameCanvas/HelpPanel", 20));
  world.Run(1);
  Ok(world.Driver().Tap("GameCanvas/BushoListPanel/**/backButton"));  // the roster stood over the footer
  world.Run(1);
  Ok(world.Driver().Tap("GameCanvas/AttackPanel/**/shiroViewButton"));
  world.Run(1.6);
  ASSERT_NE(ZukanPanel::Instance, nullptr);
  EXPECT_EQ(ZukanPanel::Instance->GetCurrentShiroId(), kInabayama + 1);
  EXPECT_EQ(Text("titleText"), Scene().Data().GetShiroDataItem(kInabayama + 1)->Name);
  // rfind from position 0 tests for a prefix, which leaves the castle's number of warlords open.
  EXPECT_EQ(Text("footerText").rfind("解放した武将 0/", 0), 0u) << Text("footerText");
}

// 戻る uncovers the siege for its castle view and footer; a tap on the siege brings
// the roster back, and the dispatch goes on from it.
TEST_F(ZukanPanelTest, AfterTheCastleViewATapOnTheSiegeBringsTheRosterBack) {
  Scene().Record().AddTutorialHistoryList(300);
  for (int i = 0; i < 5; ++i) Scene().Record().IncPlayCount();
  world.StartCampaign(kInabayama);
  AttackPanel::Open(*Scene().Data().GetShiroDataItem(kInabayama + 1));
  world.Run(6);
  if (world.IsOpen("HelpPanel")) Ok(world.Driver().TapUntilGone("GameCanvas/HelpPanel", 20));
  world.Run(1);
  Ok(world.Driver().Tap("GameCanvas/BushoListPanel/**/backButton"));
  world.Run(1);
  ASSERT_FALSE(world.IsOpen("BushoListPanel"));
  Ok(world.Driver().Tap("GameCanvas/AttackPanel/**/shiroViewButton"));
  world.Run(1.6);
  ASSERT_NE(ZukanPanel::Instance, nullptr);
  // y grows upwards, so 20 is near the bottom edge of the screen, clear of the encyclopedia's
  // window.
  world.Driver().TapAt({375, 20});  // the backdrop below the window
  Ok(world.Driver().WaitGone("GameCanvas/ZukanPanel", 3));
  EXPECT_FALSE(world.IsOpen("BushoListPanel")) << "closing the castle view does not dispatch";

  world.Driver().TapAt({375, 700});  // the siege window
  world.Run(1);
  ASSERT_TRUE(world.IsOpen("BushoListPanel")) << "the roster is back";
  // The turn is resumed with a warlord of the army; his row in the roster is found by the node
  // name made from his id.
  const int first = Scene().Record().GetBushoList().front();
  Ok(world.Driver().Tap("GameCanvas/BushoListPanel/**/" + BushoRowView::NodeName(first) + "/**/goButton"));
  world.Run(1);
  EXPECT_NE(AttackerPanel::Instance, nullptr) << "the turn goes on";
}

TEST_F(ZukanPanelTest, TheFirstCastleIsShownForAnUnknownCastle) {
  ZukanPanel& panel = Open([this] { return ZukanPanel::OpenOnShiro(world.Canvas(), 9999); });
  EXPECT_EQ(panel.GetCurrentShiroId(), kOura);
}

// Builds its own world because the fixture would mark the tutorial as seen. One warlord is
// unlocked so that the arrow has a castle page to turn to.
TEST(ZukanPanelTutorial, ComesOnEveryPageUntilItHasBeenSeen) {
  TestWorld world = TestWorld::Builder().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
  world.Scene().Record().AddUnlockedBushoList(kShigesue);
  ZukanPanel::Open(world.Canvas());
  world.Run(1.2);
  ASSERT_TRUE(world.IsOpen("HelpPanel"));
  EXPECT_EQ(HelpPanel::Instance->tutorialId, ZukanPanel::kTutorialId);
  // The arrow's handler is called directly while the help window is up; once that is gone, the
  // test taps the arrow again.
  ZukanPanel::Instance->OnClickNext();  // a page turned while it is up brings it anew
  world.Run(0.1);
  ASSERT_TRUE(world.IsOpen("HelpPanel"));
  ASSERT_TRUE(world.Driver().TapUntilGone("GameCanvas/HelpPanel", 20));
  EXPECT_TRUE(world.Scene().Record().IsFinishedTutorial(ZukanPanel::kTutorialId));
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/ZukanPanel/**/nextButton"));
  // The page turn above brought the tutorial back within 0.1 s, so 0.5 s without it shows that it
  // stays away. This turn leads from the only unlocked castle to the coin page.
  world.Run(0.5);
  EXPECT_FALSE(world.IsOpen("HelpPanel"));
}

}  // namespace
