// The command menu: its texts, which commands it offers, and what each command
// does, tapped through the driver as a player taps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MapWorld.h"
#include "autoplay/AutoPlayPanel.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "data/BushoDataItem.h"
#include "data/GameConstants.h"
#include "data/HelpDataItem.h"
#include "data/MasterData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "guidance/HelpPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/YesNoPanel.h"
#include "hub/GameScene.h"
#include "rules/campaign/HouseName.h"
#include "screens/gameover/GameOverPanel.h"
#include "screens/history/HistoryPanel.h"
#include "screens/zukan/ZukanPanel.h"

namespace {

// The command test looks at these names and no others, so a new menu button has to be added here
// to be noticed there.
const char* const kButtons[] = {"attackButton", "myArmyButton", "historyButton", "kenjyoButton",
                                "helpButton",   "titleButton",  "autoButton",    "changeSpeedButton"};

std::string ButtonPath(const std::string& name) { return "GameCanvas/MapMenuPanel/**/" + name; }

class MapMenu : public ::testing::Test {
 protected:
  // A campaign at 岡崎城 (松平家) on the map; the menu is opened by each test once
  // the record says what it should.
  void SetUp() override {
    world.StartCampaign(404);
    world.OpenMap();
  }

  // Opens the menu from the current record. A test that changes the record afterwards calls this
  // again to see the new state.
  MapMenuPanel& Menu() {
    MapMenuPanel& menu = world.OpenMenu();
    world.Run(0.1);
    return menu;
  }
  // Taps a command and lets its press reaction finish.
  void TapCommand(const std::string& name) {
    // A fatal assertion leaves just this helper; the calling test goes on and reports its own
    // failures too.
    ASSERT_TRUE(world.Driver().Tap(ButtonPath(name)));
    world.Run(0.5);
  }
  // Without a notice this is an empty string, so a comparison with the expected title fails
  // instead of reading a missing node.
  std::string NoticeTitle() {
    return world.Driver().ReadText("GameCanvas/NoticePanel/**/titleText").value_or("");
  }
  std::string NoticeBody() {
    return world.Driver().ReadText("GameCanvas/NoticePanel/**/bodyText").value_or("");
  }
  // Counts how often a sound begins within the given game time by sampling it once per frame.
  // Heard on frames 1 to 3 and again on 10 to 12, it counts as 2; two plays with no silent frame
  // between them count as 1.
  int SeStarts(int id, double seconds) {
    int starts = 0;
    bool playing = false;
    const double end = eng::Time::GameTime() + seconds;
    while (eng::Time::GameTime() < end) {
      const bool now = world.CountSe(id) > 0;
      starts += now && !playing;
      playing = now;
      // The frame runs after the sample, so a sound already playing at the call is counted, and
      // the game time moves on until the loop ends.
      world.Driver().RunFrame();
    }
    return starts;
  }

  MapWorld world;
};

// The house is the part of the name before the first space, or the whole name when there is no
// space; a third part is ignored.
TEST(MapMenuHouseName, FamilyNameAndHouse) {
  const struct {
    const char* name;
    const char* house;
  } cases[] = {{"徳川 家康", "徳川家"},
               {"伊達 政宗", "伊達家"},
               {"ねね", "ねね家"},
               {"長宗我部 元親 弥三郎", "長宗我部家"}};
  for (const auto& c : cases) EXPECT_EQ(HouseName(c.name), c.house) << c.name;
}

TEST_F(MapMenu, ShowsTheDateAndTheHouseOfTheLeadingWarlord) {
  MapMenuPanel& menu = Menu();
  EXPECT_EQ(menu.daimyoText->text, "松平家");
  EXPECT_EQ(menu.dateText->text, world.Scene().GetDateText());
  // The literal stands beside the comparison with the scene's own text, so an error shared by both
  // would still show.
  EXPECT_EQ(menu.dateText->text, "1560年1月");
  world.Scene().Record().SetDays(400);
  // The label does not follow the record by itself. 400 days reach into the next year, so the
  // refreshed text must differ from the first.
  menu.UpdateDateText();
  EXPECT_EQ(menu.dateText->text, world.Scene().GetDateText());
  EXPECT_NE(menu.dateText->text, "1560年1月");
}

// The header reads date, house and rice apart, even for the longest house name of
// the game (長宗我部家, 5 characters in the brush face) in December with 3-digit rice.
TEST(MapMenuHeader, DateHouseAndRiceStandApartForTheLongestHouseName) {
  MapWorld world;
  world.StartCampaign(705);  // 長宗我部 元親's castle
  size_t longest = 0;
  world.Scene().Data().LoopBushoDataItem([&longest](const BushoDataItem& busho) {
    // Counts characters, not bytes: a kanji takes three bytes in UTF-8, which would distort the
    // comparison with names in other scripts.
    longest = std::max(longest, eng::Utf8::Decode(HouseName(busho.Name)).size());
  });
  // 340 days on is early December, whose two-digit month gives a wider date text. Days and rice
  // are set before the menu opens, since it takes its texts from the record.
  world.Scene().Record().SetDays(340);
  world.Scene().Record().SetKomeCount(999);
  world.OpenMap();
  MapMenuPanel& menu = world.OpenMenu();
  world.Run(0.1);
  ASSERT_EQ(menu.daimyoText->text, "長宗我部家");
  // Guards the choice of castle 705: if the master data gains a longer house name, this fails and
  // the test has to move to that castle.
  ASSERT_EQ(eng::Utf8::Decode(menu.daimyoText->text).size(), longest) << "the longest house name there is";
  ASSERT_EQ(menu.dateText->text, "1560年12月");

  const eng::Rect date = menu.dateText->GetNode().Rect().WorldRect();  // left-aligned
  // The node's rectangle can be wider than its text, so the right edge comes from the measured
  // text width.
  const float dateRight = date.x + menu.dateText->PreferredWidth();
  const eng::Rect house = menu.daimyoText->GetNode().Rect().WorldRect();  // centred
  const float houseWidth = menu.daimyoText->PreferredWidth();
  // For centred text half of the spare width lies on either side: a plate at 300 that is 200 wide
  // with a text of 160 puts the text from 320 to 480.
  const float houseLeft = house.x + (house.width - houseWidth) / 2;
  const float houseRight = houseLeft + houseWidth;
  // The icon stands left of the rice number, so its left edge is where the rice block begins.
  const float riceLeft = menu.komeIcon->GetNode().Rect().WorldRect().x;
  constexpr float kGap = 16;
  EXPECT_LE(houseWidth, house.width) << "the name fits its plate";
  EXPECT_GE(houseLeft - dateRight, kGap) << "between the date and the house";
  EXPECT_GE(riceLeft - houseRight, kGap) << "between the house and the rice";
  world.Screenshot("map-menu-long-house");
}

// The longest labels of the small buttons keep clear of the button's inner border
// and of its icon.
TEST_F(MapMenu, SmallButtonLabelsKeepClearOfTheBorderAndTheIcon) {
  // Tutorial entry 300 brings out the title button, and the two tickets bring out the other small
  // buttons, so that the three measured here are on show.
  world.Scene().Record().AddTutorialHistoryList(300);
  world.Scene().Record().AddItem(MapMenuPanel::kAutoPlayTicket, 1);
  world.Scene().Record().AddItem(MapMenuPanel::kSpeedUpTicket, 1);
  MapMenuPanel& menu = Menu();
  world.Scene().SetAutoPlay(true);
  world.Scene().SetSpeedUp(true);
  // The modes were switched on behind the menu's back, so the labels have to be refreshed to reach
  // their longer form.
  menu.RefreshAutoButton();
  menu.RefreshChangeSpeedButton();
  const struct {
    eng::Button* button;
    const char* label;
  } cases[] = {
      {menu.titleButton, "タイトル"}, {menu.autoButton, "委任中"}, {menu.changeSpeedButton, "時短中"}};
  constexpr float kBorderRoom = 18;  // the sprite's rim and inner line, and air inside them
  constexpr float kIconRoom = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    eng::Node& node = c.button->GetNode();
    const eng::Text* text = nullptr;
    const eng::Node* icon = node.FindDescendant("icon");
    // Searches direct children; if several carry a text, the last one is measured.
    for (const auto& child : node.Children())
      if (child->Get<eng::Text>()) text = child->Get<eng::Text>();
    ASSERT_TRUE(text && icon);
    ASSERT_EQ(text->text, c.label);
    const eng::Rect box = node.Rect().WorldRect();
    const eng::Rect label = text->GetNode().Rect().WorldRect();  // the text is centred in it
    // Measures the text itself, not its box, so a roomy box cannot hide a label that crowds the
    // icon or the rim.
    const float textLeft = label.x + (label.width - text->PreferredWidth()) / 2;
    const float textRight = textLeft + text->PreferredWidth();
    EXPECT_GE(box.Right() - textRight, kBorderRoom);
    EXPECT_GE(textLeft - icon->Rect().WorldRect().Right(), kIconRoom);
  }
}

TEST_F(MapMenu, RiceTurnsRedAndShakesWithAWarningAtFourOrLess) {
  const struct {
    int kome;
    bool warning;
  } cases[] = {{120, false}, {5, false}, {4, true}, {1, true}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kome);
    // Set before the menu opens, because the number, its colour and the tremor are checked as the
    // menu first shows them. The values 5 and 4 sit on either side of the warning limit.
    world.Scene().Record().SetKomeCount(c.kome);
    MapMenuPanel& menu = Menu();
    EXPECT_EQ(menu.komeText->text, std::to_string(c.kome));
    EXPECT_EQ(menu.komeText->color, c.warning ? GameConstants::RedTextColor : GameConstants::BlackTextColor);
    // The number trembles, and keeps trembling cycle after cycle.
    const eng::Vec2 rest = menu.komeText->GetNode().Rect().LocalPosition();
    // Two flags because a tremor that played once and stopped would set the first and not the
    // second. The second counts movement after frame 360 of 420, the last second at 60 frames a
    // second.
    bool moved = false, movedLate = false;
    for (int frame = 0; frame < 60 * 7; ++frame) {
      world.Driver().RunFrame();
      const eng::Vec2 at = menu.komeText->GetNode().Rect().LocalPosition();
      // Exact comparison is intended: with enough rice the number must not stir at all.
      const bool off = at.x != rest.x || at.y != rest.y;
      moved |= off;
      movedLate |= off && frame > 60 * 6;
    }
    EXPECT_EQ(moved, c.warning);
    EXPECT_EQ(movedLate, c.warning);
  }
}

TEST_F(MapMenu, RiceWarningSoundsAtTheStartOfEveryTremor) {
  world.Scene().Record().SetKomeCount(3);
  // Opened directly, since Menu() would run a tenth of a second before the counting begins and the
  // window should cover the first tremor from its start.
  world.OpenMenu();
  // The window of 6.5 s takes in the third start at 6 s and ends well before a fourth could follow
  // at 9 s.
  EXPECT_EQ(SeStarts(20, 6.5), 3);  // at 0, 3 and 6 s
}

TEST_F(MapMenu, RiceIconStandsAFixedGapLeftOfTheNumber) {
  // One digit and four digits give different text widths, so an icon at a fixed position could not
  // satisfy both. The number's position is its right end, hence the width and the gap are
  // subtracted from it.
  for (const int kome : {7, 1234}) {
    world.Scene().Record().SetKomeCount(kome);
    MapMenuPanel& menu = Menu();
    const float textX = menu.komeText->GetNode().Rect().LocalPosition().x;
    EXPECT_FLOAT_EQ(menu.komeIcon->GetNode().Rect().LocalPosition().x,
                    textX - menu.komeText->PreferredWidth() - MapMenuPanel::kKomeIconGap)
        << kome;
  }
}

TEST_F(MapMenu, CommandsOfferedByProgressExtensionAndTickets) {
  using S = std::set<std::string>;
  // Each unlock is tried alone, then all together. The attack command is there in every row, and
  // the extension brings out the same two buttons as the two kinds of ticket.
  const struct {
    const char* what;
    bool tutorial300, cleared, extension;
    int autoTickets, speedTickets;
    S shown;
  } cases[] = {
      {"first campaign", false, false, false, 0, 0, {"attackButton"}},
      {"after the first siege",
       true,
       false,
       false,
       0,
       0,
       {"attackButton", "myArmyButton", "historyButton", "helpButton", "titleButton"}},
      {"a region cleared", false, true, false, 0, 0, {"attackButton", "kenjyoButton"}},
      {"an auto-play ticket", false, false, false, 1, 0, {"attackButton", "autoButton"}},
      {"a speed-up ticket", false, false, false, 0, 2, {"attackButton", "changeSpeedButton"}},
      {"the extension", false, false, true, 0, 0, {"attackButton", "autoButton", "changeSpeedButton"}},
      {"everything", true, true, true, 3, 3, S(std::begin(kButtons), std::end(kButtons))},
  };
  for (const auto& c : cases) {
    // The record only gains entries here, so each row needs a world of its own or the unlocks of
    // earlier rows would show.
    MapWorld fresh;
    GameScene& scene = fresh.Scene();
    fresh.StartCampaign(404);
    if (c.tutorial300) scene.Record().AddTutorialHistoryList(300);
    if (c.cleared) scene.Record().AddClearedAreaList(2);
    if (c.extension) scene.Record().AddGameExtend(100);
    // Several rows add zero tickets, which must not bring out the button. Item 130 is the
    // auto-play ticket and 120 the speed-up ticket.
    scene.Record().AddItem(130, c.autoTickets);
    scene.Record().AddItem(120, c.speedTickets);
    fresh.OpenMap();
    fresh.OpenMenu();
    std::set<std::string> shown;
    // A button counts as shown when its parents are active too, so one inside a hidden group is
    // left out.
    for (const char* name : kButtons)
      if (fresh.Driver().Find(ButtonPath(name))->ActiveInHierarchy()) shown.insert(name);
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

// The ticket buttons stand side by side from the right edge; a hidden one leaves no gap.
TEST_F(MapMenu, TicketButtonsCloseUpFromTheRight) {
  world.Scene().Record().AddItem(130, 1);
  world.Scene().Record().AddItem(120, 1);
  MapMenuPanel& menu = Menu();
  // A copy of the rectangle, still good after the button is hidden and after the second world is
  // built. It marks the rightmost place that the speed button should take over.
  const eng::Rect right = menu.autoButton->GetNode().Rect().WorldRect();
  EXPECT_LE(menu.changeSpeedButton->GetNode().Rect().WorldRect().Right(), right.Left()) << "時短 beside 委任";
  // This spends the sole auto-play ticket, so the button leaves the open menu and the row must
  // close up at once.
  TapCommand("autoButton");
  EXPECT_FALSE(menu.autoButton->GetNode().ActiveSelf());
  EXPECT_EQ(menu.changeSpeedButton->GetNode().Rect().WorldRect(), right) << "時短 moves into 委任's place";

  MapWorld fresh;
  fresh.StartCampaign(404);
  fresh.Scene().Record().AddItem(120, 1);
  fresh.OpenMap();
  MapMenuPanel& speedOnly = fresh.OpenMenu();
  // The place has to be right from the opening as well, not just after a button has gone.
  EXPECT_EQ(speedOnly.changeSpeedButton->GetNode().Rect().WorldRect(), right) << "a menu without 委任";
}

// --- auto-play ------------------------------------------------------------------------------

TEST_F(MapMenu, AutoPlayTicketIsUsedWithANoticeAndIsGoneFromTheNextMenu) {
  world.Scene().Record().AddItem(130, 1);
  MapMenuPanel& menu = Menu();
  EXPECT_EQ(menu.autoLabel->text, "委任");
  EXPECT_EQ(menu.autoLabel->color, MapMenuPanel::kLabelColor);
  TapCommand("autoButton");
  EXPECT_TRUE(world.Scene().IsAutoPlay());
  EXPECT_EQ(world.Scene().Record().GetNbItems(130), 0);
  EXPECT_NE(AutoPlayPanel::Instance, nullptr) << "the controller is on";
  EXPECT_FALSE(menu.autoButton->GetNode().ActiveSelf());
  world.Run(1);
  EXPECT_EQ(NoticeTitle(), "委任試用券");
  EXPECT_EQ(NoticeBody(), "委任試用券を使いました。\n残り0枚\n拡張するといつでも使用できます。");
  EXPECT_GE(world.CountSe(19), 1);

  // Auto-play is still on here, but with no ticket and no extension the button stays away. With
  // the extension it is shown in its active form instead.
  MapMenuPanel& next = Menu();
  EXPECT_FALSE(next.autoButton->GetNode().ActiveSelf());
}

TEST_F(MapMenu, AutoPlayWithTheExtensionNeedsNoTicket) {
  world.Scene().Record().AddGameExtend(100);
  // Tickets are held as well, to prove that the extension goes first: the count stays 2 and no
  // notice about a used ticket appears.
  world.Scene().Record().AddItem(130, 2);
  Menu();
  TapCommand("autoButton");
  EXPECT_TRUE(world.Scene().IsAutoPlay());
  EXPECT_EQ(world.Scene().Record().GetNbItems(130), 2);
  EXPECT_NE(AutoPlayPanel::Instance, nullptr) << "the controller is on";
  EXPECT_FALSE(world.Driver().Exists("GameCanvas/NoticePanel"));
}

TEST_F(MapMenu, AutoButtonIsDeafWhileAutoPlayIsOn) {
  world.Scene().Record().AddGameExtend(100);
  // Sets the mode without creating the controller panel, so the panel's absence after the tap
  // proves that the tap did nothing.
  world.Scene().SetAutoPlay(true);
  MapMenuPanel& menu = Menu();
  EXPECT_EQ(menu.autoLabel->text, "委任中");
  EXPECT_EQ(menu.autoLabel->color, MapMenuPanel::kActiveLabelColor);
  TapCommand("autoButton");
  EXPECT_EQ(AutoPlayPanel::Instance, nullptr) << "no controller";
  EXPECT_EQ(menu.autoButton->GetNode().Rect().localScale.x, 1) << "no press reaction";
  EXPECT_TRUE(menu.autoButton->GetNode().ActiveSelf());
}

// --- speed-up -------------------------------------------------------------------------------

TEST_F(MapMenu, SpeedUpWithTheExtensionTogglesFreely) {
  world.Scene().Record().AddGameExtend(100);
  MapMenuPanel& menu = Menu();
  EXPECT_EQ(menu.changeSpeedLabel->text, "時短");
  TapCommand("changeSpeedButton");
  EXPECT_TRUE(world.Scene().IsSpeedUp());
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 2);
  EXPECT_EQ(menu.changeSpeedLabel->text, "時短中");
  EXPECT_EQ(menu.changeSpeedLabel->color, MapMenuPanel::kActiveLabelColor);
  TapCommand("changeSpeedButton");
  EXPECT_FALSE(world.Scene().IsSpeedUp());
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
  EXPECT_EQ(menu.changeSpeedLabel->text, "時短");
  EXPECT_EQ(menu.changeSpeedLabel->color, MapMenuPanel::kLabelColor);
  EXPECT_FALSE(world.Driver().Exists("GameCanvas/NoticePanel"));
}

// One ticket buys speed-up until the player switches it off; with none left the
// button goes at once.
TEST_F(MapMenu, SpeedUpTicketLastsUntilSwitchedOff) {
  // With one ticket the count falls to 0 and the button goes when speed-up is switched off; with
  // two, one is left and the button stays.
  for (const int tickets : {1, 2}) {
    MapWorld fresh;
    fresh.StartCampaign(404);
    fresh.Scene().Record().AddItem(120, tickets);
    fresh.OpenMap();
    MapMenuPanel& menu = fresh.OpenMenu();
    ASSERT_TRUE(fresh.Driver().Tap(ButtonPath("changeSpeedButton")));
    fresh.Run(1.5);
    EXPECT_TRUE(fresh.Scene().IsSpeedUp());
    EXPECT_EQ(fresh.Scene().Record().GetNbItems(120), tickets - 1);
    // Even with the last ticket spent the button must remain while speed-up is on, because the
    // player needs it to switch back.
    EXPECT_EQ(menu.changeSpeedLabel->text, "時短中");
    EXPECT_EQ(fresh.Driver().ReadText("GameCanvas/NoticePanel/**/titleText"), "時短試用券");
    EXPECT_EQ(fresh.Driver().ReadText("GameCanvas/NoticePanel/**/bodyText"),
              "時短試用券を使いました。\n残り" + std::to_string(tickets - 1) +
                  "枚\n拡張するといつでも使用できます。");
    // The notice lies over the menu, so it has to go before the button is tapped a second time.
    fresh.Driver().TapAt({375, 40});  // the notice closes
    fresh.Run(1);

    ASSERT_TRUE(fresh.Driver().Tap(ButtonPath("changeSpeedButton")));
    fresh.Run(0.5);
    EXPECT_FALSE(fresh.Scene().IsSpeedUp());
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
    EXPECT_EQ(fresh.Scene().Record().GetNbItems(120), tickets - 1) << "switching off costs nothing";
    EXPECT_EQ(menu.changeSpeedButton->GetNode().ActiveSelf(), tickets > 1);
  }
}

// --- offering to the court -------------------------------------------------------------------

class MapMenuKenjyo : public MapMenu {
 protected:
  void SetUp() override {
    // Recorded before the base class starts the campaign, so the clear must survive that start,
    // and before the menu opens, so that the offering is on offer.
    world.Scene().Record().AddClearedAreaList(2);
    MapMenu::SetUp();
    Menu();
  }
  // A seed whose first draw decides the offering's reward as wanted.
  static uint64_t SeedFor(bool reward) {
    // Tries seeds 1, 2, 3 and so on until the first draw falls on the wanted side: 0 to 9 gives
    // the reward, a higher number does not. The shared generator is left one draw further on, so
    // the caller has to seed it again with the result.
    for (uint64_t seed = 1;; ++seed) {
      eng::Random::Shared().Seed(seed);
      if ((eng::Random::Shared().Range(0, 100) <= 9) == reward) return seed;
    }
  }
};

TEST_F(MapMenuKenjyo, NoKeepsTheCampaign) {
  TapCommand("kenjyoButton");
  world.Run(1);
  ASSERT_TRUE(world.Driver().Exists("GameCanvas/YesNoPanel"));
  EXPECT_EQ(world.Driver().ReadText("GameCanvas/YesNoPanel/**/titleText"), "献上");
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/YesNoPanel/**/noButton"));
  world.Run(1);
  EXPECT_FALSE(world.Driver().Exists("GameCanvas/YesNoPanel"));
  EXPECT_NE(MapMenuPanel::Instance, nullptr);
  // Declining must leave no trace in the record: no game over, no retirement counted, and the rice
  // still there.
  EXPECT_FALSE(world.Scene().Record().IsGameOver());
  EXPECT_EQ(world.Scene().Record().GetRetireCount(), 0);
  EXPECT_GT(world.Scene().Record().GetKomeCount(), 0);
}

TEST_F(MapMenuKenjyo, YesGivesAllTheRiceAndEndsInGameOver) {
  for (const bool reward : {false, true}) {
    MapWorld fresh;
    fresh.Scene().Record().AddClearedAreaList(2);
    fresh.StartCampaign(404);
    fresh.OpenMap();
    fresh.OpenMenu();
    int gameOvers = 0;
    // Replaces the opener with a counter, so the test can tell when the game over is requested
    // without the real screen coming up.
    MapPanel::openers.gameOver = [&gameOvers](eng::Node& parent) {
      EXPECT_EQ(&parent, GameScene::Instance()->GetGameCanvas());
      ++gameOvers;
    };
    ASSERT_TRUE(fresh.Driver().Tap(ButtonPath("kenjyoButton")));
    fresh.Run(1.5);
    // Seeded after the dialog has opened and right before the answer, so that no earlier draw uses
    // up the number that decides the reward.
    eng::Random::Shared().Seed(SeedFor(reward));
    ASSERT_TRUE(fresh.Driver().Tap("GameCanvas/YesNoPanel/**/yesButton"));
    fresh.Run(2);
    SCOPED_TRACE(reward ? "with the koban tickets" : "without");
    EXPECT_EQ(MapMenuPanel::Instance, nullptr) << "the menu closes";
    EXPECT_EQ(fresh.Scene().Record().GetKomeCount(), 0);
    EXPECT_EQ(fresh.Scene().Record().GetRetireCount(), 1);
    EXPECT_EQ(fresh.Scene().Record().GetGameOverReason(), 1);
    EXPECT_EQ(fresh.Scene().Record().GetNbItems(110), reward ? 2 : 0);
    EXPECT_TRUE(fresh.Logged("do kenjyo"));
    ASSERT_NE(NoticePanel::Instance, nullptr);
    EXPECT_EQ(fresh.Driver().ReadText("GameCanvas/NoticePanel/**/titleText"), "献上");
    EXPECT_EQ(fresh.Driver().ReadText("GameCanvas/NoticePanel/**/bodyText"),
              reward ? "お米をすべて朝廷に献上しました。\n小判券を2枚いただきました。"
                     : "お米をすべて朝廷に献上しました。");
    // The flag is off for the text with the reward and on for the plain one, so the two texts are
    // laid out differently.
    EXPECT_EQ(NoticePanel::Instance->bodyText->japaneseLineBreak, !reward);
    EXPECT_EQ(gameOvers, 0) << "not before the notice is dismissed";
    // Dismissing the notice is what triggers the game over: the count is 0 before this tap and 1
    // after it.
    fresh.Driver().TapAt({375, 40});
    fresh.Run(1);
    EXPECT_EQ(gameOvers, 1);
  }
}

// After the offering the game-over screen tells the rice is gone; leaving it ends
// the campaign at the title.
TEST_F(MapMenuKenjyo, AfterTheOfferingTheGameOverScreenLeadsToTheTitle) {
  // The child marks this scene instance. A newly loaded scene has no such child, which comparing
  // pointers could not prove.
  world.Scene().GetNode().CreateChild("oldScene");  // a new allocation may reuse the old address
  TapCommand("kenjyoButton");
  world.Run(1);
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/YesNoPanel/**/yesButton"));
  world.Run(2);
  world.Driver().TapAt({375, 40});
  world.Run(5);
  ASSERT_NE(GameOverPanel::Instance, nullptr);
  EXPECT_EQ(world.Text("GameCanvas/GameOverPanel/**/reasonText"), "お米がつきました…");
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/GameOverPanel/**/exitButton"));
  world.Run(4);  // the interstitial video, skippable after 3 s
  ASSERT_TRUE(world.Driver().Tap("LocalAdVideo/skipButton"));
  world.Run(2);
  EXPECT_EQ(GameScene::Instance()->GetNode().FindChild("oldScene"), nullptr) << "the scene was loaded again";
  EXPECT_EQ(MapPanel::Instance, nullptr);
  // The offering ends the campaign for good, so the title finds a new game, unlike a return by the
  // title button.
  EXPECT_TRUE(world.Scene().Record().IsNewGame());
  EXPECT_FALSE(world.Scene().Record().IsGameOver());
  // Input blocks are counted, so each one taken on the way out must have been released or dropped
  // by the reload.
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
}

// --- help, title, own army, chronicle ----------------------------------------------------------

TEST_F(MapMenu, HelpOpensTheMapHelpOverTheMenu) {
  world.Scene().Record().AddTutorialHistoryList(300);
  Menu();
  TapCommand("helpButton");
  ASSERT_NE(HelpPanel::Instance, nullptr);
  EXPECT_EQ(HelpPanel::Instance->mode, HelpPanel::kMode::Help);
  // Must be fatal: with an empty list the loop below would check nothing and pass.
  ASSERT_FALSE(HelpPanel::Instance->helpDataItems.empty());
  for (const auto* page : HelpPanel::Instance->helpDataItems) EXPECT_EQ(page->HelpCategory, 0) << page->Id;
  EXPECT_NE(MapMenuPanel::Instance, nullptr);
}

TEST_F(MapMenu, TitleReloadsTheSceneAndGivesInputBack) {
  world.Scene().Record().AddTutorialHistoryList(300);
  Menu();
  world.Scene().GetNode().CreateChild("oldScene");  // a new allocation may reuse the old address
  // Tapped directly, because TapCommand would run half a second more and the block has to be seen
  // right at the press.
  ASSERT_TRUE(world.Driver().Tap(ButtonPath("titleButton")));
  EXPECT_FALSE(world.Scene().IsEnabledEventSystem()) << "blocked from the press";
  world.Run(1);
  EXPECT_EQ(GameScene::Instance()->GetNode().FindChild("oldScene"), nullptr);
  EXPECT_EQ(MapPanel::Instance, nullptr);
  EXPECT_FALSE(world.Scene().Record().IsNewGame()) << "the campaign goes on after the title";
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
}

// The title comes back with the speed button off, so the game must run at normal
// speed again, or the player is left sped up with no way to switch it off.
TEST_F(MapMenu, TitleAfterSpeedUpComesBackAtNormalSpeed) {
  world.Scene().Record().AddTutorialHistoryList(300);
  world.Scene().Record().AddItem(120, 1);
  Menu();
  TapCommand("changeSpeedButton");
  // Fatal, because at normal speed the checks after the reload would hold without proving
  // anything.
  ASSERT_FLOAT_EQ(eng::Time::TimeScale(), 2);
  world.Run(1);
  world.Driver().TapAt({375, 40});  // the ticket notice closes
  world.Run(1);
  const eng::DriverResult tap = world.Driver().Tap(ButtonPath("titleButton"));
  ASSERT_TRUE(tap) << tap.message;
  world.Run(1);
  // The time scale belongs to the engine and outlives the scene, so the reload alone does not
  // bring it back; the flag and the scale are checked separately.
  EXPECT_FALSE(world.Scene().IsSpeedUp());
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
}

TEST_F(MapMenu, OwnArmyOpensOverTheMenuAndTheChronicleReplacesIt) {
  world.Scene().Record().AddTutorialHistoryList(300);
  Menu();
  TapCommand("myArmyButton");
  ASSERT_NE(ZukanPanel::Instance, nullptr);
  EXPECT_EQ(ZukanPanel::Instance->mode, ZukanPanel::kMode::MyArmy);
  EXPECT_NE(MapMenuPanel::Instance, nullptr) << "the army opens over the menu";
  // The army panel lies over the menu and is closed first, so the next tap reaches the chronicle
  // button.
  ZukanPanel::Instance->HideAndDestroy();
  world.Run(1);
  TapCommand("historyButton");
  EXPECT_NE(HistoryPanel::Instance, nullptr);
  EXPECT_EQ(MapMenuPanel::Instance, nullptr) << "the chronicle replaces the menu";
}

}  // namespace
