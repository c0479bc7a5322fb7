// Tutorials and help pages as the player pages through them: nothing reacts while
// the window opens, a tap turns the page, and a tutorial is recorded as finished
// only when its last page is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GuidanceWorld.h"
#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "data/HelpDataItem.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/HelpPanel.h"
#include "hub/GameScene.h"
#include "lib/SaveData.h"
#include "support/TestWorld.h"

namespace {

// Opening with the one-point badge: 0.25 s fade, 1 s badge, 0.25 s window, 1 s hold.
constexpr double kTutorialOpening = 2.6;
// Time allowed between the tap or Skip that closes a panel and the check that it is gone.
constexpr double kClosing = 0.6;

class HelpPanelTest : public ::testing::Test {
 protected:
  // The pointer serves while the panel is open. Once it has been closed, tests ask the world by
  // name instead of going through it.
  HelpPanel* Tutorial(int id) {
    HelpPanel* help = HelpPanel::CreateInstance();
    help->ShowTutorial(id);
    return help;
  }
  // A fixed canvas point, not aimed at a button: a tap there is expected to turn or close the
  // page.
  void TapPanel() { world.Driver().TapAt({375, 1200}); }
  // A sound is recognised by a child of the scene's node named after its number, such as se_6. The
  // answer covers the children present at the moment of asking, so ask soon after the sound is
  // due.
  bool Played(int se) const {
    for (const auto& child : GameScene::Instance()->GetNode().Children())
      if (child->Name() == "se_" + std::to_string(se)) return true;
    return false;
  }
  // The colours come in child order, so the position in the result is the page index.
  std::vector<eng::Color> DotColours(const HelpPanel* help) const {
    std::vector<eng::Color> colours;
    for (const auto& dot : help->dotGroup->Children()) colours.push_back(dot->Get<eng::Image>()->color);
    return colours;
  }

  // GoogleTest builds a new fixture for each test, so every test starts with a newly built world.
  GuidanceWorld world;
};

TEST_F(HelpPanelTest, ATutorialOfOnePageHidesTheDotsAndTheFirstTapAfterTheOpeningClosesAndRecordsIt) {
  HelpPanel* help = Tutorial(200);
  EXPECT_FALSE(help->dotGroup->ActiveSelf());
  EXPECT_TRUE(help->isInsertOnePoint);
  // The first tap, at 0.5 s, falls into the badge, which lasts from 0.25 to 1.25 s. The second, at
  // 1.5 s, comes as the window's fade gives way to the hold. Both must be ignored. The remaining
  // 1.1 s bring the clock to 2.6 s, just past the 2.5 s of the opening.
  world.Run(0.5);
  TapPanel();
  world.Run(1.0);
  TapPanel();  // still opening: the badge, the window, the hold
  EXPECT_TRUE(world.IsOpen("HelpPanel"));
  world.Run(kTutorialOpening - 1.5);
  EXPECT_FALSE(world.Scene().Record().IsFinishedTutorial(200));

  TapPanel();
  // Checked before time moves on: the tap itself records the tutorial, not the end of the closing
  // animation.
  EXPECT_TRUE(world.Scene().Record().IsFinishedTutorial(200));
  world.Run(kClosing);
  EXPECT_FALSE(world.IsOpen("HelpPanel"));
  EXPECT_TRUE(Played(1)) << "the closing sound";
}

TEST_F(HelpPanelTest, ATutorialOfSeveralPagesTurnsAPagePerTapAndIsRecordedWhenTheLastIsLeft) {
  HelpPanel* help = Tutorial(300);
  // Three pages are needed for the three dots and the two page turns below.
  ASSERT_EQ(help->helpDataItems.size(), 3u);
  const eng::Color gold = GameConstants::PageDotColor;
  const eng::Color grey = HelpPanel::kDotGrey;
  EXPECT_EQ(DotColours(help), (std::vector<eng::Color>{gold, grey, grey}));
  EXPECT_EQ(help->titleText->text, "城攻め");
  world.Run(kTutorialOpening);
  EXPECT_FALSE(Played(6)) << "the first page turns no page";

  TapPanel();
  EXPECT_EQ(help->pageIndex, 1);
  EXPECT_EQ(help->titleText->text, "勇将と知将");
  EXPECT_EQ(DotColours(help), (std::vector<eng::Color>{grey, gold, grey}));
  EXPECT_TRUE(Played(6)) << "the page-turn sound";
  // Without this wait the next tap would fall into the slide and be ignored.
  world.Run(HelpPanel::kTurnTime);
  TapPanel();
  EXPECT_EQ(help->titleText->text, "士気");
  // Reaching the last page is not enough; the tap that leaves it makes the record.
  EXPECT_FALSE(world.Scene().Record().IsFinishedTutorial(300));
  world.Run(HelpPanel::kTurnTime);
  TapPanel();
  EXPECT_TRUE(world.Scene().Record().IsFinishedTutorial(300));
  world.Run(kClosing);
  EXPECT_FALSE(world.IsOpen("HelpPanel"));
}

// A quick double tap turns one page: the new page slides in, and a tap while it
// does is ignored, so no page is skipped unseen.
TEST_F(HelpPanelTest, ANewPageSlidesInAndATapWhileItDoesIsIgnored) {
  HelpPanel* help = Tutorial(300);
  world.Run(kTutorialOpening);
  // A reference, so each later LocalPosition() reads the place the window has by then.
  const eng::RectTransform& window = help->windowBg->GetNode().Rect();
  ASSERT_FLOAT_EQ(window.LocalPosition().x, 0);

  TapPanel();
  // One frame starts the slide but leaves more than half of the way to go, so the position and the
  // alpha are caught in between.
  world.Driver().RunFrame();
  EXPECT_GT(window.LocalPosition().x, HelpPanel::kTurnSlideX / 2) << "coming in from the right";
  EXPECT_LT(help->windowBg->alpha, 1);
  TapPanel();  // the second tap of a double tap
  // Had the second tap counted, the index would be 2.
  EXPECT_EQ(help->pageIndex, 1);
  world.Run(HelpPanel::kTurnTime);
  EXPECT_NEAR(window.LocalPosition().x, 0, 0.01f);
  EXPECT_FLOAT_EQ(help->windowBg->alpha, 1);

  TapPanel();  // once settled, the next tap turns the next page
  EXPECT_EQ(help->pageIndex, 2);
  help->Skip();  // closed mid-turn: the window leaves from its place
  world.Run(kClosing);
  EXPECT_FALSE(world.IsOpen("HelpPanel"));
  EXPECT_TRUE(world.Scene().Record().IsFinishedTutorial(300));
}

TEST_F(HelpPanelTest, ATutorialClosedAnyOtherWayIsShownAgainNextTime) {
  Tutorial(300);
  world.Run(kTutorialOpening);
  // This leaves the tutorial on its second page of three, so its last page has not been left when
  // the other panel takes over.
  TapPanel();
  HelpPanel::CreateInstance()->ShowHelp(1);  // replaces the tutorial half-read
  world.Run(1);
  EXPECT_FALSE(world.Scene().Record().IsFinishedTutorial(300));
}

TEST_F(HelpPanelTest, SkipLeavesTheLastPageEvenWhileOpeningAndRecordsTheTutorial) {
  HelpPanel* help = Tutorial(300);
  // At 0.3 s the badge is showing and a tap would be ignored; Skip must work all the same.
  world.Run(0.3);
  help->Skip();
  EXPECT_TRUE(world.Scene().Record().IsFinishedTutorial(300));
  // A repeated Skip while the panel is closing must neither fail nor keep it open.
  help->Skip();
  world.Run(kClosing + 0.2);
  EXPECT_FALSE(world.IsOpen("HelpPanel"));
}

TEST_F(HelpPanelTest, HelpPagesHiddenUntilTheFirstClearAppearAfterItAndHelpIsNeverRecorded) {
  HelpPanel* before = HelpPanel::CreateInstance();
  before->ShowHelp(0);
  EXPECT_EQ(before->helpDataItems.size(), 1u);
  EXPECT_FALSE(before->isInsertOnePoint);
  EXPECT_FALSE(before->onePointIcon->ActiveSelf());

  // One cleared area is enough to count as the first clear. The list is written before the second
  // panel is made, which then has to find both pages of category 0.
  SaveData::SetList(GameScene::PPKEY__CLEARED_AREA_LIST, std::vector<int>{1});
  HelpPanel* after = HelpPanel::CreateInstance();
  after->ShowHelp(0);
  ASSERT_EQ(after->helpDataItems.size(), 2u);
  // Help opens without the badge, so it takes taps sooner than a tutorial does.
  world.Run(1);
  TapPanel();
  world.Run(HelpPanel::kTurnTime);
  TapPanel();
  world.Run(kClosing);
  EXPECT_FALSE(world.IsOpen("HelpPanel"));
  // The last page was left by a tap, just as in a tutorial, yet nothing may be recorded.
  EXPECT_TRUE(world.Scene().Record().GetTutorialList().empty());
}

TEST_F(HelpPanelTest, TheFirstTutorialHasNoBadgeAndOpensWithItsOwnSound) {
  MasterData& data = *GameDataManager::Instance();
  HelpData pages;
  pages.Items = {{100, "ようこそ", "国盗りの始まりです。", 10100, 0, {}}};
  // Replaces the small help table, which has no page 100, before the panel looks for its pages.
  data.SetHelpData(pages);
  HelpPanel* help = Tutorial(100);
  EXPECT_FALSE(help->isInsertOnePoint);
  world.Run(0.4);
  EXPECT_TRUE(Played(27));
  EXPECT_FALSE(Played(5));
  // Together with the 0.4 s above this makes 1.6 s, just past the 1.5 s that an opening without
  // the badge takes.
  world.Run(1.2);  // 0.25 + 0.25 + 1 s hold
  TapPanel();
  EXPECT_TRUE(world.Scene().Record().IsFinishedTutorial(100));
}

TEST_F(HelpPanelTest, APictureIdPicksTheFirstPictureWhoseNameHoldsItAndTechniquePagesShowTheirBalloon) {
  MasterData& data = *GameDataManager::Instance();
  HelpData pages;
  pages.Items = {{700, "技", "技の話", 3, 1, {}},
                 {701, "勇将の技", "封鎖", 30, 1, {}},
                 {702, "知将の技", "流言", 99, 1, {}}};
  data.SetHelpData(pages);
  HelpPanel* help = HelpPanel::CreateInstance();
  // The order matters, because the id is searched as text inside each name and the first hit wins.
  // The id 3 is found in a_13 before b_3 is reached, 30 is found in c_30 alone, and 99 nowhere.
  help->pictImages = {"help/a_13", "help/b_3", "help/c_30"};
  help->ShowTutorial(700);
  EXPECT_EQ(help->bodyImage->sprite, "help/a_13") << "3 is found in a_13 first";
  EXPECT_FALSE(help->techBalloon->ActiveSelf());
  // Setting the index and calling Refresh shows a page directly, without taps or the wait for a
  // slide.
  help->pageIndex = 1;
  help->Refresh();
  EXPECT_EQ(help->bodyImage->sprite, "help/c_30");
  EXPECT_TRUE(help->techBalloon->ActiveSelf());
  help->pageIndex = 2;
  help->Refresh();
  EXPECT_EQ(help->bodyImage->sprite, "help/c_30") << "no match keeps the picture";
  // Of the three pages, 701 alone shows the balloon; it must also disappear again when the page
  // after it is shown.
  EXPECT_FALSE(help->techBalloon->ActiveSelf());
}

TEST_F(HelpPanelTest, ATutorialWithoutPagesClosesAtOnceSoItsCallerGoesOn) {
  // The help table has no page for 1200. The panel must close without a tap, and a tutorial that
  // showed nothing must not count as finished.
  Tutorial(1200);
  world.Run(0.1);
  EXPECT_FALSE(world.IsOpen("HelpPanel"));
  EXPECT_FALSE(world.Scene().Record().IsFinishedTutorial(1200));
}

// The page text is not clipped: a page too long for its box would run over the
// page dots, so every page the game ships must fit.
TEST_F(HelpPanelTest, EveryShippedPageFitsItsTextBox) {
  // Reads the shipped pages from the source tree, since the world of this fixture holds just a few
  // short ones.
  std::ifstream file(std::filesystem::path(TOMOKAZE_SOURCE_DIR) / "content" / "HelpData.json");
  const auto pages = nlohmann::json::parse(file).at("Items");
  // Any tutorial would do here: it supplies an open panel whose text box is measured, and the loop
  // then puts each shipped text into it.
  HelpPanel* help = Tutorial(200);
  world.Run(kTutorialOpening);
  const float boxHeight = help->bodyText->GetNode().Rect().Height();
  for (const auto& page : pages) {
    help->bodyText->text = page.at("Description").get<std::string>();
    EXPECT_LE(help->bodyText->PreferredHeight(), boxHeight) << "help page " << page.at("Id");
  }
}

// The technique pages' balloon 「技の名前を押すと説明が見られます」 stands clear of the
// page's title, whatever the title's length (photographed as help-technique-balloon).
TEST(HelpPanelLayout, TheTechniqueBalloonKeepsClearOfThePageTitle) {
  // Uses the real master data and not the small tables, because the titles and pages under test
  // are the shipped ones.
  TestWorld world =
      TestWorld::Builder().WithRealMasterData().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
  for (const int page : {701, 800}) {
    HelpPanel* help = HelpPanel::CreateInstance(&world.Canvas());
    help->ShowHelp(1);
    world.Run(2.5);
    const auto& pages = help->helpDataItems;
    const auto at =
        std::find_if(pages.begin(), pages.end(), [page](const HelpDataItem* p) { return p->Id == page; });
    // Stops before the iterator is turned into an index; for a missing page that index would lie
    // one past the end.
    ASSERT_NE(at, pages.end()) << page;
    help->pageIndex = static_cast<int>(at - pages.begin());
    help->Refresh();
    world.Run(0.1);
    if (page == 800) world.Screenshot("help-technique-balloon");
    const eng::Rect balloon = help->techBalloon->Rect().WorldRect();
    const eng::Rect title = help->titleText->GetNode().Rect().WorldRect();
    // The width of the written title is measured and not its box, which may be wider. With a
    // centre at 375 and a width of 200, the title covers 275 to 475.
    const float titleWidth = help->titleText->PreferredWidth();
    const float titleLeft = title.Center().x - titleWidth / 2, titleRight = title.Center().x + titleWidth / 2;
    // Two rectangles are apart if one lies wholly above, below, right or left of the other. Bottom
    // is compared with Top on the assumption that y grows upwards, and edges that just touch still
    // count as apart.
    const bool apart = balloon.Bottom() >= title.Top() || balloon.Top() <= title.Bottom() ||
                       balloon.Left() >= titleRight || balloon.Right() <= titleLeft;
    EXPECT_TRUE(apart) << "page " << page << ": the balloon covers the title " << help->titleText->text;
  }
}

}  // namespace
