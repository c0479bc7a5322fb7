// Every layout template in assets/Prefabs/ has a smoke case here: the template reads
// without an error; the screen made from it headless, as the game makes it, on the
// shipped data, binds its named nodes (a missing one is logged as an error), is on
// screen and is photographed (screens/<Template>.png beside the test run) so a
// person can look at each one. A new template without a case fails the first test,
// so no screen ships untested.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/AutoPlayPanel.h"
#include "battle/AttackPanel.h"
#include "battle/AttackPlanDescriptionPanel.h"
#include "battle/BushoLevelUpPanel.h"
#include "battle/BushoListPanel.h"
#include "battle/MyArmyPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/title/PreparePanel.h"
#include "campaign/title/SelectAreaPanel.h"
#include "campaign/title/TitlePanel.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "debug/DebugShortcuts.h"
#include "hub/GameScene.h"
#ifdef TOMOKAZE_DEBUG_TOOLS
#include "debug/DebugMenuPanel.h"
#include "debug/DebugRankingControlPanel.h"
#endif
#include "engine/core/Log.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "guidance/HelpPanel.h"
#include "guidance/ItemListPanel.h"
#include "guidance/KiyakuPanel.h"
#include "guidance/NameEditPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/OptionPanel.h"
#include "guidance/PromptMessage.h"
#include "guidance/TipsPanel.h"
#include "guidance/YesNoPanel.h"
#include "lib/WaitingPanel.h"
#include "ranking/QuickRanking.h"
#include "ranking/RankingPanel.h"
#include "ranking/RankingTenkaPanel.h"
#include "ranking/RankingTopPanel.h"
#include "rewards/AdBalloon.h"
#include "rewards/RewardedVideoAdManager.h"
#include "rewards/ShopPanel.h"
#include "rules/records/HistoryLines.h"
#include "screens/eval/EvalPanel.h"
#include "screens/history/HistoryPanel.h"
#include "screens/newcomer/NewComerPanel.h"
#include "screens/zukan/ZukanPanel.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The paths in kCases spell this id out as Shiro_401, and several cases use the id after it, 402,
// as the neighbouring castle; change them together.
constexpr int kInabayama = 401;  // 東海's first castle

// How the case's world starts: most screens open over a bare game canvas; the
// game's own layout and the engine's test screen are what the app itself builds.
enum class Start { Screens, Game, EngineScreen };

struct SmokeCase {
  const char* templateName;
  Start start;
  std::function<void(TestWorld&)> open;
  const char* onScreen;  // a path that exists once the screen is open
};
// GoogleTest finds this by its name and argument type when it prints a parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const SmokeCase& c, std::ostream* os) { *os << c.templateName; }

// The siege of 稲葉山's neighbour as the war opens it.
AttackPanel& OpenSiege(TestWorld& w) {
  // The campaign has to run before the siege opens. The castle is dereferenced unchecked, so 402
  // must be in the shipped data.
  w.StartCampaign(kInabayama);
  return *AttackPanel::Open(*w.Scene().Data().GetShiroDataItem(kInabayama + 1));
}

// Both tests below read this table: the first looks for a case for each template file, the second
// runs each case in a world of its own, so the order of the entries carries no meaning. A case
// whose template file is gone is caught by the second test, when the template fails to load.
const SmokeCase kCases[] = {
    // Over the home castle once a second castle is owned and a video has loaded.
    {"AdBalloon", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       w.Scene().Record().AddOwnedShiro(kInabayama + 1);
       w.OpenMap();
       // OpenMap has already run 1.2 seconds, so the video has 2.7 in all to load before the
       // balloon is offered.
       w.Run(1.5);
       // The castle's node is dereferenced unchecked; it is there because OpenMap has built the
       // map.
       AdBalloon::Offer(*w.Scene().GetGameCanvas()->FindDescendant("Shiro_401"));
     },
     "GameCanvas/MapPanel/**/Shiro_401/AdBalloon/button"},
    {"AttackPanel", Start::Screens, [](TestWorld& w) { OpenSiege(w); }, "GameCanvas/AttackPanel/**/hpText"},
    {"AttackerPanel", Start::Screens,
     [](TestWorld& w) {
       OpenSiege(w);
       w.Run(8);  // the opening has played and the roster is open: its go button
       // Takes the first warlord of the roster, which StartCampaign has filled; front() on an
       // empty list would be undefined.
       const BushoDataItem& busho =
           *w.Scene().Data().GetBushoDataItem(w.Scene().Record().GetBushoList().front());
       BushoListPanel::Instance->OnClickGoButton(busho);
     },
     "GameCanvas/AttackerPanel/**/nameText"},
    {"AttackPlanDescriptionPanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       AttackPlanDescriptionPanel* window = AttackPlanDescriptionPanel::CreateInstance(&w.Canvas());
       window->Init(*w.Scene().Data().GetBushoDataItem(w.Scene().Record().GetBushoList().front()));
       window->Show();
     },
     "GameCanvas/AttackPlanDescriptionPanel"},
    // Outside a battle: nobody dispatched yet, no leader facing the player.
    {"BushoListPanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       BushoListPanel::CreateInstance(&w.Canvas())->Show();
     },
     "GameCanvas/BushoListPanel/**/busho_*/goButton"},
    {"AutoPlayPanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       // This panel lives on AutoPlayCanvas, which is why WorldFor makes a second canvas.
       AutoPlayPanel::Begin()->ShowMsg("いざっ！");
     },
     "AutoPlayCanvas/AutoPlayPanel/balloon"},
    {"BushoLevelUpPanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       BushoLevelUpPanel::CreateInstance(&w.Canvas())->Show(w.Scene().Record().GetBushoList());
     },
     "GameCanvas/BushoLevelUpPanel/**/bushoRankStars/rankStar0"},
    // A part of other templates: the line under the windows that their backdrop closes.
    {"CloseHint", Start::Screens, [](TestWorld& w) { NoticePanel::Open(&w.Canvas(), "お知らせ", "本文"); },
     "GameCanvas/NoticePanel/**/closeHintText"},
#ifdef TOMOKAZE_DEBUG_TOOLS
    {"DebugMenuButton", Start::Game, [](TestWorld&) {}, "DebugCanvas/debugMenuButton"},
    {"DebugMenuPanel", Start::Game, [](TestWorld& w) { DebugShortcuts::OnClickDebugMenuButton(w.Scene()); },
     "DebugCanvas/DebugMenuPanel/**/closeButton"},
    {"DebugRankingControlPanel", Start::Game,
     [](TestWorld& w) { DebugRankingControlPanel::CreateInstance(w.Scene().GetDebugCanvas()); },
     "DebugCanvas/DebugRankingControlPanel/**/statusText"},
#endif
    {"EngineTestScreen", Start::EngineScreen, [](TestWorld&) {}, "GameCanvas/EngineTestScreen"},
    {"EvalPanel", Start::Screens,
     [](TestWorld& w) {
       EvalPanel* eval = EvalPanel::CreateInstance(&w.Canvas());
       eval->SetShiroName("稲葉山城");
       // The sequence starts from Show's callback, not right after the call. The panel pointer is
       // captured by value, since the local variable may be gone when the callback runs.
       eval->Show([eval] { eval->PlaySeq(137, 20); });
     },
     "GameCanvas/EvalPanel/**/evalStars/star2"},
    // Every castle of 東海 owned: the map's continuation opens the clear screen.
    {"GameClearPanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       w.Scene().Data().LoopShiroDataItem([&w](const ShiroDataItem& shiro) {
         // The home castle is left out because starting the campaign there already made it owned;
         // 402, for one, is added here.
         if (shiro.AreaId == 4 && shiro.Id != kInabayama) w.Scene().Record().AddOwnedShiro(shiro.Id);
       });
       w.OpenMap().OnContinue();
     },
     "GameCanvas/GameClearPanel/**/exitButton"},
    {"GameOverPanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       // Must be set before OnContinue, which picks the next screen from the record.
       w.Scene().Record().SetGameOverReason(1);
       w.OpenMap().OnContinue();
     },
     "GameCanvas/GameOverPanel/**/gununuImage"},
    {"GameSceneLayout", Start::Game, [](TestWorld&) {}, "GameCanvas/FrameB"},
    {"HelpPanel", Start::Screens,
     [](TestWorld& w) { HelpPanel::CreateInstance(&w.Canvas())->ShowTutorial(300); }, "GameCanvas/HelpPanel"},
    {"HistoryPanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       HistoryPanel::Open(w.Canvas(), HistoryLines::kClearEntry);
     },
     "GameCanvas/HistoryPanel/**/bodyText"},
    {"ItemListPanel", Start::Screens,
     [](TestWorld& w) {
       // The items go in before Show, so the list has rows to draw.
       w.Scene().Record().AddItem(100, 3);
       w.Scene().Record().AddItem(110, 2);
       ItemListPanel::CreateInstance(&w.Canvas())->Show();
     },
     "GameCanvas/ItemListPanel"},
    {"KiyakuPanel", Start::Screens, [](TestWorld& w) { KiyakuPanel::CreateInstance(&w.Canvas())->Show(); },
     "GameCanvas/KiyakuPanel"},
    // The local ad network's video, over everything.
    {"LocalAdVideo", Start::Screens,
     [](TestWorld& w) {
       // Gives the local network time to load a video before it is asked to show one.
       w.Run(1.5);
       RewardedVideoAdManager::Instance()->ShowAd([](bool) {});
     },
     "LocalAdVideo/closeButton"},
    {"MapMenuPanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       // With castles still to win and no game-over reason set, the same OnContinue that opens the
       // clear and game-over screens opens the menu.
       w.OpenMap().OnContinue();
     },
     "GameCanvas/MapMenuPanel"},
    {"MapPanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       w.OpenMap();
     },
     "GameCanvas/MapPanel"},
    {"MyArmyPanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       MyArmyPanel::CreateInstance(&w.Canvas());
     },
     "GameCanvas/MyArmyPanel/**/komeNumText"},
    {"NameEditPanel", Start::Screens,
     [](TestWorld& w) { NameEditPanel::CreateInstance(&w.Canvas())->Show(); }, "GameCanvas/NameEditPanel"},
    {"NewComerPanel", Start::Screens,
     [](TestWorld& w) {
       // Passing true keeps the newcomers; by default StartCampaign empties the list this panel is
       // about to show.
       w.StartCampaign(kInabayama, true);
       NewComerPanel::CreateInstance(&w.Canvas())->Show(w.Scene().newComerList);
     },
     "GameCanvas/NewComerPanel"},
    {"NoticePanel", Start::Screens,
     [](TestWorld& w) {
       NoticePanel* notice = NoticePanel::CreateInstance(&w.Canvas());
       notice->Init("機能解放",
                    "献上が解放されました！\n手詰まりになったら、メニューの「献上」で国盗りを終えられます。",
                    19);
       notice->Show();
     },
     "GameCanvas/NoticePanel"},
    {"OptionPanel", Start::Screens, [](TestWorld& w) { OptionPanel::CreateInstance(&w.Canvas())->Show(); },
     "GameCanvas/OptionPanel"},
    // A part of other templates: the buttons of the yes/no window are made from it.
    {"PanelButton", Start::Screens, [](TestWorld& w) { YesNoPanel::CreateInstance(&w.Canvas())->Show(); },
     "GameCanvas/YesNoPanel/**/yesButton"},
    {"PreparePanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       PreparePanel* prepare = PreparePanel::CreateInstance(&w.Canvas());
       // Read beforehand and captured by value, as the count-up starts only when the panel calls
       // back.
       const int total = w.Scene().Record().GetKomeCount();
       prepare->Show([prepare, total] { prepare->StartCountUp(total, 6, 1); });
     },
     "GameCanvas/PreparePanel"},
    {"PromptMessage", Start::Screens,
     [](TestWorld& w) {
       PromptMessage::CreateInstance(&w.Canvas())->SetMessage("開始する城を選んでください。");
     },
     "GameCanvas/PromptMessage"},
    // A part of other templates: the scroll bar of the terms' long text.
    {"RankingPanel", Start::Screens,
     [](TestWorld& w) {
       // Each entry is one line of four comma-separated fields: the elapsed days, the house, the
       // castle, then the date and time. The rows are handed over directly, so nothing has to be
       // saved first.
       RankingPanel::OpenWithList(
           w.Canvas(), 4, {"98,織田家,清洲城,2024/05/15 09:30", "120,織田家,那古野城,2024/05/14 21:00"});
     },
     "GameCanvas/RankingPanel/**/cell/rankText"},
    {"RankingTenkaPanel", Start::Screens,
     [](TestWorld&) { RankingTenkaPanel::Open(QuickRanking::Instance()); },
     "GameCanvas/RankingTenkaPanel/**/termText"},
    {"RankingTopPanel", Start::Screens,
     [](TestWorld& w) {
       // This panel is given no rows, so a result for region 4 is saved first; the cell in the
       // path below depends on it.
       w.Scene().AddElapsedDaysRankingAndSave(4, "98,織田家,清洲城,2024/05/15 09:30");
       RankingTopPanel::Open(w.Canvas());
     },
     "GameCanvas/RankingTopPanel/**/cell/areaNameText"},
    {"ScrollIndicator", Start::Screens,
     [](TestWorld& w) { KiyakuPanel::CreateInstance(&w.Canvas())->Show(); },
     "GameCanvas/KiyakuPanel/**/ScrollIndicator/thumb"},
    {"SelectAreaPanel", Start::Screens, [](TestWorld& w) { SelectAreaPanel::CreateInstance(&w.Canvas()); },
     "GameCanvas/SelectAreaPanel"},
    {"Shiro", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       w.OpenMap();
     },
     "GameCanvas/MapPanel/mapLayer/Shiro_401"},
    {"ShopPanel", Start::Screens, [](TestWorld& w) { ShopPanel::Open(w.Canvas()); },
     "GameCanvas/ShopPanel/windowBg/buyButton"},
    {"TipsPanel", Start::Screens,
     [](TestWorld& w) {
       TipsPanel* tips = TipsPanel::CreateInstance(&w.Canvas());
       tips->InitMsg("★敵の大将がいる間に技を決めよう", false, -400);
       tips->Show();
     },
     "GameCanvas/TipsPanel"},
    {"TitlePanel", Start::Screens,
     [](TestWorld& w) {
       w.Scene().Record().AgreeKiyaku();  // or the terms cover the title
       TitlePanel::CreateInstance(&w.Canvas());
     },
     "GameCanvas/TitlePanel/startButton"},
    {"WaitingPanel", Start::Screens, [](TestWorld& w) { WaitingPanel::CreateInstance(&w.Canvas()); },
     "GameCanvas/WaitingPanel"},
    {"ZukanPanel", Start::Screens,
     [](TestWorld& w) {
       w.StartCampaign(kInabayama);
       w.Scene().Record().AddTutorialHistoryList(ZukanPanel::kTutorialId);
       w.Scene().Record().AddItem(110, 2);
       ZukanPanel::OpenOnShiro(w.Canvas(), kInabayama);
     },
     "GameCanvas/ZukanPanel/**/busho_4011"},
    {"YesNoPanel", Start::Screens, [](TestWorld& w) { YesNoPanel::CreateInstance(&w.Canvas())->Show(); },
     "GameCanvas/YesNoPanel"},
};

TestWorld::Builder WorldFor(Start start) {
  // The clock is pinned to its default, 15 May 2024 at 09:30, so what a screen draws from the date
  // does not change from one run to the next.
  TestWorld::Builder builder = TestWorld::Builder().WithRealMasterData().WithPinnedClock();
  switch (start) {
    case Start::Screens:
      return builder.WithCanvases({"GameCanvas", "AutoPlayCanvas"});
    case Start::Game:
      return builder.Launched();
    case Start::EngineScreen:
      // The override is in place before the game starts, since the world's constructor applies
      // settings first. StartGame reads it too and then does not demand a scene controller.
      return builder.WithSetting("scene", "engine-test").Launched();
  }
  return builder;
}

TEST(TemplateSmoke, EveryTemplateHasASmokeCase) {
  // Looks through the source tree's own folder, so a new file is noticed without being registered
  // anywhere. EXPECT_TRUE carries on after a miss, so one run names each uncovered template.
  for (const auto& entry : fs::directory_iterator(TestWorld::RepoAssets() / "Prefabs")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
#ifndef TOMOKAZE_DEBUG_TOOLS
    // Finding "Debug" at position 0 makes this a prefix test: DebugMenuPanel is skipped, while a
    // name with Debug further in is not. The same macro removes the debug cases from kCases, so
    // the two conditions must stay in step.
    if (name.rfind("Debug", 0) == 0) continue;  // the developer menus are not in this build
#endif
    const bool covered = std::any_of(std::begin(kCases), std::end(kCases),
                                     [&name](const SmokeCase& c) { return name == c.templateName; });
    EXPECT_TRUE(covered) << "Prefabs/" << name << ".json has no smoke case: add one to kCases";
  }
}

// Carries no state of its own; it exists to give the test its SmokeCase parameter.
class TemplateSmokeCase : public testing::TestWithParam<SmokeCase> {};

TEST_P(TemplateSmokeCase, OpensHeadlessWithEveryNamedNodeBoundAndIsPhotographed) {
  const SmokeCase& c = GetParam();
  // Declared before the world, so it records errors from the game's start as well and outlives the
  // world at the end of the test.
  eng::LogCapture log;
  TestWorld world = WorldFor(c.start).Build();
  std::string errors;
  // Loaded after the world is built, because its constructor resets the asset path and clears the
  // template cache. The error text is checked as well as the pointer, so a template that loads but
  // reports a problem still fails.
  EXPECT_NE(eng::LayoutTemplate::Load(c.templateName, &errors), nullptr);
  EXPECT_EQ(errors, "");
  // Painted before the screen opens, so the panel is added after the paper. The other two starts
  // bring a layout of their own.
  if (c.start == Start::Screens) world.PaintBackground();
  c.open(world);
  // Gives opening animations, and callbacks such as those of EvalPanel and PreparePanel, game time
  // to play before anything is checked.
  world.Run(1.6);
  // Covers everything logged since before the world was built; lines of other levels, such as
  // warnings, do not fail the case.
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
  EXPECT_TRUE(world.Driver().Exists(c.onScreen)) << c.onScreen;
  // The picture is taken even if a check above failed, since EXPECT does not stop the test.
  // TOMOKAZE_SCREENS_DIR, which TestWorld::Screenshot honours, plays no part here.
  const fs::path picture = fs::current_path() / "screens" / (std::string(c.templateName) + ".png");
  EXPECT_TRUE(world.Driver().Screenshot(picture.string()));
}

// Has to stay below kCases, whose entries are built at start-up in the order of this source. The
// generated test names end in the template name, such as /AdBalloon, which makes a single screen
// easy to run with a filter. GoogleTest demands that these names be unique and made of letters,
// digits and underscores, so a template cannot have two cases.
INSTANTIATE_TEST_SUITE_P(Prefabs, TemplateSmokeCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SmokeCase>& info) {
                           return info.param.templateName;
                         });

}  // namespace
