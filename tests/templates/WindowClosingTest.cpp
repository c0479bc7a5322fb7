// One rule for every window: it closes with a button it shows, or it says
// 「枠の外をタップで閉じる」 on the dimmed backdrop under its frame, and a tap
// there closes it. Each window the backdrop closes is opened as its screen opens
// it, read once settled, and closed the way its line says.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/AttackPlanDescriptionPanel.h"
#include "campaign/title/PreparePanel.h"
#include "data/MasterData.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "guidance/ItemListPanel.h"
#include "guidance/NameEditPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/OptionPanel.h"
#include "hub/GameScene.h"
#include "ranking/QuickRanking.h"
#include "ranking/RankingPanel.h"
#include "ranking/RankingTenkaPanel.h"
#include "ranking/RankingTopPanel.h"
#include "rewards/ShopPanel.h"
#include "screens/eval/EvalPanel.h"
#include "screens/zukan/ZukanPanel.h"
#include "support/TestWorld.h"

namespace {

constexpr int kInabayama = 401;
// World y runs upward in the checks below: 0 is the screen's bottom edge and this value its top.
constexpr float kCanvasHeight = 1334;

// Hands back the builder, not a world, so each test builds its own and no record or open window
// carries over.
TestWorld::Builder Screens() {
  return TestWorld::Builder().WithRealMasterData().WithPinnedClock().WithCanvases({"GameCanvas"});
}

// The panel string serves twice: as the window's node name directly under GameCanvas, and as the
// test's name suffix. It must therefore be unique in the table and hold only letters, digits or
// underscores, as GoogleTest demands.
struct WindowCase {
  const char* panel;
  std::function<void(TestWorld&)> open;
};
// GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.panel; }

const WindowCase kBackdropClosed[] = {
    {"NoticePanel",
     [](TestWorld& w) { NoticePanel::Open(&w.Canvas(), "機能開放", "献上が開放されました!"); }},
    {"AttackPlanDescriptionPanel",
     [](TestWorld& w) {
       AttackPlanDescriptionPanel* window = AttackPlanDescriptionPanel::CreateInstance(&w.Canvas());
       // Needs a non-empty busho list and a known id, so it relies on SetUp having started the
       // campaign.
       window->Init(*w.Scene().Data().GetBushoDataItem(w.Scene().Record().GetBushoList().front()));
       window->Show();
     }},
    // Once the rice has counted up.
    {"PreparePanel",
     [](TestWorld& w) {
       PreparePanel* prepare = PreparePanel::CreateInstance(&w.Canvas());
       const int total = w.Scene().Record().GetKomeCount();
       // Captured by value, because the callback may run after this lambda's locals are gone.
       prepare->Show([prepare, total] { prepare->StartCountUp(total, 6, 1); });
     }},
    {"ItemListPanel", [](TestWorld& w) { ItemListPanel::CreateInstance(&w.Canvas())->Show(); }},
    {"OptionPanel", [](TestWorld& w) { OptionPanel::CreateInstance(&w.Canvas())->Show(); }},
    {"RankingTopPanel", [](TestWorld& w) { RankingTopPanel::Open(w.Canvas()); }},
    {"RankingPanel",
     [](TestWorld& w) { RankingPanel::OpenWithList(w.Canvas(), 4, {"98,織田家,清洲城,2024/05/15 09:30"}); }},
    {"RankingTenkaPanel", [](TestWorld&) { RankingTenkaPanel::Open(QuickRanking::Instance()); }},
    {"ShopPanel", [](TestWorld& w) { ShopPanel::Open(w.Canvas()); }},
    {"EvalPanel",
     [](TestWorld& w) {
       EvalPanel* eval = EvalPanel::CreateInstance(&w.Canvas());
       eval->SetShiroName("稲葉山城");
       eval->Show();
     }},
    // 自軍武将: the window nearly fills the screen; the strip under it closes it.
    {"ZukanPanel", [](TestWorld& w) { ZukanPanel::Open(w.Canvas(), ZukanPanel::kMode::MyArmy); }},
};

// GoogleTest makes a fresh fixture per table row: the world is built with the member, SetUp starts
// the campaign, and only then does the test body call the row's open.
class WindowClosingTest : public ::testing::TestWithParam<WindowCase> {
 protected:
  void SetUp() override {
    // Ids 100, 200 and so on to 1200 are in the history before the campaign starts, so its start
    // already finds them there.
    for (int id = 100; id <= 1200; id += 100) world.Scene().Record().AddTutorialHistoryList(id);
    world.StartCampaign(kInabayama);
  }
  TestWorld world = Screens().Build();
};

TEST_P(WindowClosingTest, SaysUnderItsFrameThatATapOutsideClosesItAndSuchATapDoes) {
  const std::string root = std::string("GameCanvas/") + GetParam().panel;
  GetParam().open(world);
  world.Run(5);  // shown, settled and done with what it plays
  // Fatal on failure, since the hint node is dereferenced just below.
  ASSERT_TRUE(world.IsVisible(root + "/**/closeHintText"));
  EXPECT_EQ(world.Text(root + "/**/closeHintText"), "枠の外をタップで閉じる");
  // Both rectangles are read before the tap, while the nodes still exist.
  const eng::Rect hint = world.Driver().Find(root + "/**/closeHintText")->Rect().WorldRect();
  const eng::Rect frame = world.Driver().Find(root + "/windowBg")->Rect().WorldRect();
  // With a frame bottom at 200, a hint top at 180 passes and one at 210 overlaps the frame and
  // fails.
  EXPECT_LE(hint.Top(), frame.Bottom()) << "on the backdrop, under the frame";
  EXPECT_GE(hint.Bottom(), 0) << "on the screen";
  EXPECT_LE(hint.Top(), kCanvasHeight);

  world.TapBackdrop();
  world.Run(1);
  // Asks that the node be gone, not merely hidden.
  EXPECT_FALSE(world.Driver().Exists(root)) << "a tap outside the frame closes it";
}

INSTANTIATE_TEST_SUITE_P(BackdropClosed, WindowClosingTest, ::testing::ValuesIn(kBackdropClosed),
                         [](const auto& info) { return std::string(info.param.panel); });

TEST(WindowClosing, TheNameEditorClosesWithItsOkButtonAndKeepsTheNameAsItWas) {
  TestWorld world = Screens().Build();
  const std::string before = world.Scene().Record().GetSengokuName();
  NameEditPanel::CreateInstance(&world.Canvas())->Show();
  world.Run(2);
  // Nothing is typed before OK, so the name must come out equal to the copy taken above.
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/NameEditPanel/**/okButton"));
  world.Run(1.5);
  EXPECT_FALSE(world.IsOpen("NameEditPanel"));
  EXPECT_EQ(world.Scene().Record().GetSengokuName(), before);
}

}  // namespace
