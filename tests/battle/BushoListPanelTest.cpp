// The roster as the player meets it before each attacker turn: the own army in
// rank order, the four sorts, reinforcements and their rice, the warlords already
// dispatched left out, the go and back buttons, auto-play's picks, the grey name
// of a technique that cannot be used, and the technique's description.
#include <gtest/gtest.h>

#include <set>

#include "RosterWorld.h"
#include "battle/AttackPlanDescriptionPanel.h"
#include "battle/BushoListPanel.h"
#include "battle/BushoTableViewController.h"
#include "data/MasterData.h"
#include "engine/core/Random.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Text.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"

namespace {

// The waits below are each a little longer than the roster timing they cover, so a check made
// after one sees the finished state. If the panel's timings grow, these must grow too.
constexpr double kOpened = 0.3;       // the list is built 0.25 s after opening
constexpr double kPressed = 0.45;     // a button's reaction plays 0.4 s before its action
constexpr double kClosed = 0.35;      // the window leaves in 0.25 s
constexpr double kWindowShown = 1.1;  // a window fades, drops and settles in 1 s
const std::string kRoster = "GameCanvas/BushoListPanel";

class BushoListPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { world.PaintBackground(); }
  // Returns once the rows exist. A test that looks at the moment before the list is built has to
  // call world.OpenRoster() itself.
  BushoListPanel& Open() {
    BushoListPanel& roster = world.OpenRoster();
    world.Run(kOpened);
    return roster;
  }
  // A failed ASSERT leaves only this helper, so the calling test carries on after a tap that
  // missed.
  void Tap(const std::string& path) {
    const auto result = world.Driver().Tap(path);
    ASSERT_TRUE(result.ok) << result.message;
  }
  // Local positions, so CursorX and ButtonX can be compared only while the cursor and the buttons
  // are placed in the same parent space.
  float CursorX() { return world.Driver().Find(kRoster + "/**/sortCursor")->Rect().LocalPosition().x; }
  float ButtonX(const std::string& name) {
    return world.Driver().Find(kRoster + "/**/" + name)->Rect().LocalPosition().x;
  }
  // The colour of a row's technique name; the row must be on screen.
  eng::Color PlanColor(int bushoId) {
    const eng::Node* text = world.Driver().Find(RosterWorld::RowPath(bushoId, "attackPlanText"));
    // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
    // form. The default colour below only avoids a null dereference; the test has already failed
    // by then.
    EXPECT_NE(text, nullptr) << "no row for " << bushoId;
    return text ? text->Get<eng::Text>()->color : eng::Color{};
  }

  RosterWorld world;
};

TEST_F(BushoListPanelTest, OpensWithTheOwnArmyInRankOrderAndNoReinforcementsOffered) {
  world.OpenRoster();
  // 0.2 s falls before the build at 0.25 s, and the further 0.1 s below brings the total to 0.3 s,
  // just past it.
  world.Run(0.2);
  EXPECT_TRUE(world.Rows().empty()) << "built 0.25 s after opening";
  world.Run(0.1);
  EXPECT_EQ(world.Rows(), (std::vector<int>{1, 2, 5, 4, 3}));
  EXPECT_EQ(world.Text(kRoster + "/**/titleText"), "出陣させる武将を選んでください。");
  EXPECT_FALSE(world.IsVisible(kRoster + "/**/callButton"));
  EXPECT_FALSE(world.IsVisible(kRoster + "/**/centerText"));
  EXPECT_EQ(CursorX(), ButtonX("rankSortButton"));
  EXPECT_EQ(world.Text(RosterWorld::RowPath(1, "nameText")), "武田 信玄");
  EXPECT_EQ(world.Text(RosterWorld::RowPath(1, "shiroText")), "躑躅ヶ崎館");
  EXPECT_EQ(world.Text(RosterWorld::RowPath(1, "attackPlanText")), "封鎖");
  world.Screenshot("roster-own-army");
}

TEST_F(BushoListPanelTest, EachSortButtonReordersTheArmyAndMovesTheCursorOntoItself) {
  // Coins go to the last two in rank order, so the coin sort has to move them: 1, 2, 5, 4, 3
  // becomes 3, 4, 1, 2, 5.
  world.Scene().Koban().AddKoban(3, 500);
  world.Scene().Koban().AddKoban(4, 300);
  struct Case {
    const char* button;
    std::vector<int> rows;
  };
  // The type sorts split the rank order without reshuffling it: of 1, 2, 5, 4, 3 the blue ones are
  // 1, 5, 3 and the red ones 2, 4. The rank button comes last because the roster already opens in
  // that order, and a press at the start would prove nothing.
  const Case cases[] = {
      {"type0SortButton", {1, 5, 3, 2, 4}},  // blue first, then rank, then SortId
      {"type1SortButton", {2, 4, 1, 5, 3}},  // red first
      {"kobanSortButton", {3, 4, 1, 2, 5}},  // the richest first, then rank
      {"rankSortButton", {1, 2, 5, 4, 3}},
  };
  BushoListPanel& roster = Open();
  eng::ScrollView& scroll = *roster.bushoTableViewController->CachedScrollRect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    scroll.SetNormalizedPosition({0, 0});  // the player had scrolled to the end
    world.Frames(2);
    Tap(kRoster + "/**/" + c.button);
    // Checked without waiting kPressed: sorting acts at once, unlike the call, go and back
    // buttons.
    EXPECT_EQ(world.Rows(), c.rows);
    EXPECT_EQ(CursorX(), ButtonX(c.button));
    EXPECT_TRUE(world.IsVisible(RosterWorld::RowPath(c.rows.front(), "goButton"))) << "shown from the top";
  }
}

TEST_F(BushoListPanelTest, TheSwitchButtonTogglesBetweenTheOwnArmyAndTheRichestReinforcements) {
  world.EnableCall();
  Open();
  EXPECT_EQ(world.Text(kRoster + "/**/titleText"), "自軍武将");
  EXPECT_EQ(world.Text(kRoster + "/**/centerText"), "消費 1");
  EXPECT_EQ(world.Text(kRoster + "/**/callButtonText"), "援軍");

  Tap(kRoster + "/**/callButton");
  // The tap alone changes nothing yet; the swap comes 0.4 s later, inside the kPressed wait below.
  EXPECT_EQ(world.Rows(), (std::vector<int>{1, 2, 5, 4, 3})) << "switched after the button reaction";
  world.Run(kPressed);
  EXPECT_EQ(BushoListPanel::Instance->GetMember(), BushoRoster::Call);
  EXPECT_EQ(world.Rows(), (std::vector<int>{32, 30, 31}));
  EXPECT_EQ(world.Text(kRoster + "/**/titleText"), "援軍武将");
  EXPECT_EQ(world.Text(kRoster + "/**/centerText"), "消費 <color=red>武将ランクx5</color>");
  EXPECT_EQ(world.Text(kRoster + "/**/callButtonText"), "自軍");
  EXPECT_EQ(BushoListPanel::Instance->callButtonImage->sprite, "ui/button_call_1");
  world.Screenshot("roster-reinforcements");
  eng::Node& icon = *world.Driver().Find(kRoster + "/**/centerText")->Children().front();
  // The icon is placed from the measured caption, half its width plus the gap to the left of the
  // centre. A width of 200 and a gap of 10 would give -110, so a new caption text moves the icon.
  EXPECT_FLOAT_EQ(
      icon.Rect().LocalPosition().x,
      -(BushoListPanel::Instance->centerText->PreferredWidth() / 2 + BushoListPanel::kCaptionIconGap));

  Tap(kRoster + "/**/kobanSortButton");
  EXPECT_EQ(world.Rows(), (std::vector<int>{32, 30, 31})) << "reinforcements keep their coin order";

  Tap(kRoster + "/**/callButton");
  world.Run(kPressed);
  EXPECT_EQ(world.Rows(), (std::vector<int>{1, 2, 5, 4, 3}));
  EXPECT_EQ(world.Text(kRoster + "/**/titleText"), "自軍武将");
  // The coin sort tapped while the reinforcements were listed is not carried over to the own army.
  EXPECT_EQ(CursorX(), ButtonX("rankSortButton")) << "back in rank order";
}

TEST_F(BushoListPanelTest, AReinforcementWhoseRiceIsShortIsRefusedWithTheRiceNotice) {
  world.EnableCall();
  // 16 lies between the two prices of five rice per rank, so one stock shows both a refusal (4 x 5
  // = 20) and a dispatch (3 x 5 = 15).
  world.Scene().Record().SetKomeCount(16);  // 32 (rank 4) needs 20, 30 (rank 3) needs 15
  Open();
  Tap(kRoster + "/**/callButton");
  world.Run(kPressed);

  Tap(RosterWorld::RowPath(32, "goButton"));
  world.Run(kPressed);
  EXPECT_TRUE(world.IsOpen("NoticePanel"));
  EXPECT_EQ(world.Text("GameCanvas/NoticePanel/**/titleText"), "お米番");
  EXPECT_EQ(world.Text("GameCanvas/NoticePanel/**/bodyText"), "お米が足りません");
  EXPECT_TRUE(world.dispatched.empty());
  EXPECT_TRUE(world.IsOpen("BushoListPanel"));

  // The notice has to settle before the backdrop tap that closes it.
  world.Run(1.2);
  world.TapBackdrop();
  world.Run(1);
  // Fatal, since the next tap is meant for the roster and makes sense only with the notice gone.
  ASSERT_FALSE(world.IsOpen("NoticePanel"));
  Tap(RosterWorld::RowPath(30, "goButton"));
  world.Run(kPressed);
  EXPECT_EQ(world.dispatched, (std::vector<int>{30}));
}

// Rice is a price on reinforcements alone: even with none in stock, a warlord of the own army is
// dispatched and no notice appears.
TEST_F(BushoListPanelTest, AnOwnArmyWarlordGoesWithAnyRice) {
  world.Scene().Record().SetKomeCount(0);
  Open();
  Tap(RosterWorld::RowPath(1, "goButton"));
  world.Run(kPressed);
  EXPECT_EQ(world.dispatched, (std::vector<int>{1}));
  EXPECT_FALSE(world.IsOpen("NoticePanel"));
}

TEST_F(BushoListPanelTest, WarlordsDispatchedThisBattleAreLeftOutOfEveryListAndOrder) {
  world.EnableCall();
  const MasterData& data = world.Scene().Data();
  // Marked before the roster opens, two from the own army and one reinforcement, so both lists
  // have someone to leave out.
  for (int id : {1, 4, 32}) world.siege.OnDecideAttacker(*data.GetBushoDataItem(id));
  Open();
  EXPECT_EQ(world.Rows(), (std::vector<int>{2, 5, 3}));
  Tap(kRoster + "/**/type1SortButton");
  // Same rows as before the sort, and rightly so: red first is 2, 4, 1, 5, 3, which without 1 and
  // 4 leaves 2, 5, 3, just as the rank order does.
  EXPECT_EQ(world.Rows(), (std::vector<int>{2, 5, 3}));
  Tap(kRoster + "/**/callButton");
  world.Run(kPressed);
  EXPECT_EQ(world.Rows(), (std::vector<int>{30, 31}));
}

TEST_F(BushoListPanelTest, TheGoButtonDispatchesItsWarlordAndTheRosterSlidesAway) {
  Open();
  Tap(RosterWorld::RowPath(5, "goButton"));
  EXPECT_TRUE(world.dispatched.empty()) << "after the button reaction";
  world.Run(kPressed);
  EXPECT_EQ(world.dispatched, (std::vector<int>{5}));
  // The instance can still be read here: the dispatch comes at 0.4 s and the exit takes 0.25 s
  // more, so at 0.45 s the window is still leaving.
  EXPECT_TRUE(BushoListPanel::Instance->IsClosing());
  world.Run(kClosed);
  EXPECT_FALSE(world.IsOpen("BushoListPanel"));
  EXPECT_EQ(world.dispatched, (std::vector<int>{5})) << "dispatched once";
}

TEST_F(BushoListPanelTest, TheBackButtonClosesTheRosterWithoutADispatch) {
  Open();
  Tap(kRoster + "/**/backButton");
  // 0.8 s in all, enough for the button's 0.4 s and the exit's 0.25 s.
  world.Run(kPressed + kClosed);
  EXPECT_FALSE(world.IsOpen("BushoListPanel"));
  EXPECT_TRUE(world.dispatched.empty());
}

TEST(BushoListPanelAutoPlayTest, PressesGoForTheFirstWarlordOfItsTypeInARandomOrder) {
  struct Case {
    const char* name;
    bool red;
    std::vector<int> attacked;
    std::set<int> picks;  // the warlords it may pick
  };
  // The last two cases use up the wanted colour beforehand, so auto-play has to fall back on the
  // other one instead of picking nobody.
  const Case cases[] = {
      {"red first", true, {}, {2, 4}},
      {"blue first", false, {}, {1, 3, 5}},
      {"red first with no red left", true, {2, 4}, {1, 3, 5}},
      {"blue first with no blue left", false, {1, 3, 5}, {2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, because warlords marked as attacked would otherwise stay marked
    // in the next one.
    RosterWorld world;
    for (int id : c.attacked) world.siege.OnDecideAttacker(*world.Scene().Data().GetBushoDataItem(id));
    std::set<int> picked;
    // Fixed seeds keep the run repeatable. The eight passes rely on a dispatch here being recorded
    // without using up the warlord; otherwise the picks {2, 4} would run out after two.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      // Seeded before opening, because the order within a type is drawn when the list is built.
      eng::Random::Shared().Seed(seed);
      world.dispatched.clear();
      BushoListPanel& roster = world.OpenRoster();
      world.Run(kOpened);
      c.red ? roster.AutoPlayRed() : roster.AutoPlayBlue();
      world.Run(0.4);
      EXPECT_TRUE(world.dispatched.empty()) << "pressed 0.5 s later";
      // 0.95 s after the auto-play call, just past the 0.5 s delay plus the button's 0.4 s
      // reaction.
      world.Run(0.1 + kPressed);
      ASSERT_EQ(world.dispatched.size(), 1u);
      EXPECT_TRUE(c.picks.count(world.dispatched[0])) << world.dispatched[0];
      picked.insert(world.dispatched[0]);
      // Lets the old roster leave before the next seed opens a new one.
      world.Run(kClosed);
    }
    EXPECT_GT(picked.size(), 1u) << "the order within a type changes from build to build";
  }
}

TEST_F(BushoListPanelTest, CaptureAndRecruitNamesAreGreyWhileNoLeaderFacesThePlayer) {
  const eng::Color black{0, 0, 0, 255};
  const eng::Color grey{128, 128, 128, 255};
  Open();
  // Rank order puts 3 at the very end; blue first brings it up to where PlanColor can find its
  // row.
  Tap(kRoster + "/**/type0SortButton");  // 1, 5, 3, 2, 4: the two in view
  EXPECT_EQ(PlanColor(3), grey) << "capture";
  EXPECT_EQ(PlanColor(2), grey) << "recruit";
  EXPECT_EQ(PlanColor(1), black);
  EXPECT_EQ(PlanColor(5), black);

  // The roster is taken down and opened again so that its rows are built with a leader present.
  BushoListPanel::Instance->Destroy();
  world.Run(0.1);
  world.OpenSiege();
  Open();
  Tap(kRoster + "/**/type0SortButton");
  EXPECT_EQ(PlanColor(3), black);
  EXPECT_EQ(PlanColor(2), black);
}

TEST_F(BushoListPanelTest, TheTechniqueNameOpensItsDescriptionWithTheNumbersAtTheWarlordsLevel) {
  Open();
  Tap(RosterWorld::RowPath(1, "attackPlanText"));
  world.Run(kWindowShown);
  ASSERT_TRUE(world.IsOpen("AttackPlanDescriptionPanel"));
  EXPECT_EQ(world.Text("GameCanvas/AttackPlanDescriptionPanel/**/nameText"), "封鎖");
  EXPECT_EQ(world.Text("GameCanvas/AttackPlanDescriptionPanel/**/descriptionText"),
            "城を囲み、技を決めたサイコロのダメージを3増やします。");
  EXPECT_EQ(AttackPlanDescriptionPanel::Instance->attackPlanIcon->sprite, "icons/waza_blue");
  world.TapBackdrop();
  world.Run(kWindowShown);
  EXPECT_FALSE(world.IsOpen("AttackPlanDescriptionPanel"));
  EXPECT_TRUE(world.IsOpen("BushoListPanel"));
}

TEST(AttackPlanDescriptionPanelTest, TheParameterFollowsTheLevelAndStopsAtTheSecond) {
  const std::vector<int> thresholds = KobanBook::GetKobanThList(5);  // 武田 信玄 is rank 5
  // Fatal, because the table below indexes up to thresholds[2].
  ASSERT_GE(thresholds.size(), 3u);
  struct Case {
    int koban;
    const char* name;
    const char* description;
  };
  // Holding exactly the threshold already counts as the level. The damage goes 3, 5, 8 and then
  // stays at 8, with no third plus sign in the name.
  const Case cases[] = {
      {0, "封鎖", "城を囲み、技を決めたサイコロのダメージを3増やします。"},
      {thresholds[0], "封鎖+", "城を囲み、技を決めたサイコロのダメージを5増やします。"},
      {thresholds[1], "封鎖++", "城を囲み、技を決めたサイコロのダメージを8増やします。"},
      {thresholds[2], "封鎖++", "城を囲み、技を決めたサイコロのダメージを8増やします。"},  // level 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.koban);
    // AddKoban adds to what is there, so a shared world would sum the coins of all earlier cases.
    RosterWorld world;
    world.Scene().Koban().AddKoban(1, c.koban);
    auto* window = AttackPlanDescriptionPanel::CreateInstance(&world.Canvas());
    // Init alone fills in the texts, so they can be read without showing the window or running a
    // frame.
    window->Init(*world.Scene().Data().GetBushoDataItem(1));
    EXPECT_EQ(window->nameText->text, c.name);
    EXPECT_EQ(window->descriptionText->text, c.description);
  }
}

TEST_F(BushoListPanelTest, ACaptureDescriptionTellsTheChanceAgainstTheLeaderFacingThePlayer) {
  world.OpenSiege();
  const MasterData& data = world.Scene().Data();
  const BushoDataItem& baba = *data.GetBushoDataItem(3);
  // The expected chance comes from the siege itself, so this checks that the window shows that
  // value in the right wording, not the formula behind it.
  const int chance = world.siege.GetHikinukiProb(baba, *data.GetAttackPlanDataItem(130));
  Open();
  Tap(kRoster + "/**/type0SortButton");  // 1, 5, 3, ...: 3 in view
  Tap(RosterWorld::RowPath(3, "attackPlanText"));
  world.Run(kWindowShown);
  EXPECT_EQ(world.Text("GameCanvas/AttackPlanDescriptionPanel/**/descriptionText"),
            "捕縛成功率 向かい合う敵の大将を捕らえます。\n" + std::to_string(chance) + "%");
  world.Screenshot("technique-description");
}

// The siege is handed over but never opened, so no leader faces the player and the percentage line
// is left out.
TEST_F(BushoListPanelTest, WithoutALeaderACaptureDescriptionIsTheTechniquesOwnText) {
  auto* window = AttackPlanDescriptionPanel::CreateInstance(&world.Canvas());
  window->Init(*world.Scene().Data().GetBushoDataItem(3), &world.siege);
  window->Show();
  world.Run(1);
  EXPECT_EQ(world.Text("GameCanvas/AttackPlanDescriptionPanel/**/descriptionText"),
            "捕縛成功率 向かい合う敵の大将を捕らえます。");
}

TEST_F(BushoListPanelTest, TheWarlordsNameIsSearchedWithoutItsBlanks) {
  std::vector<std::string> searched;
  // The hook is static and the lambda refers to a local vector, so it must be cleared before the
  // test ends. A failed Tap leaves only the helper, so the reset below still runs.
  BushoListPanel::onSearchBushoName = [&searched](const std::string& name) { searched.push_back(name); };
  Open();
  Tap(RosterWorld::RowPath(5, "nameText"));
  BushoListPanel::onSearchBushoName = nullptr;
  EXPECT_EQ(searched, (std::vector<std::string>{"諏訪御料人"}));
}

}  // namespace
