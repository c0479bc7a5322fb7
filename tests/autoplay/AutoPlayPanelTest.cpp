// Auto-play on the real game, headless: each screen of its table answered after
// its delay with its balloon, the order in which open screens are answered, the
// waits, the red-or-blue dispatch by morale, cancelling and the end by the
// results screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "autoplay/AutoPlayPanel.h"
#include "battle/AttackPanel.h"
#include "battle/AttackerPanel.h"
#include "battle/BushoLevelUpPanel.h"
#include "battle/BushoListPanel.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "data/BushoDataItem.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "guidance/HelpPanel.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"
#include "rules/siege/Siege.h"
#include "screens/eval/EvalPanel.h"
#include "support/TestWorld.h"

namespace {

using kStep = AutoPlayPanel::kStep;
constexpr int kHome = 404;
constexpr const char* kCancel = "AutoPlayCanvas/AutoPlayPanel/cancelButton";

class AutoPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    world.StartCampaign(kHome);
    for (int id = 100; id <= 1200; id += 100) Scene().Record().AddTutorialHistoryList(id);
    world.OpenMap();
  }
  void TearDown() override { eng::Time::SetTimeScale(1); }

  GameScene& Scene() { return world.Scene(); }
  eng::Node* Canvas() { return &world.Canvas(); }

  AutoPlayPanel& Begin() {
    AutoPlayPanel* panel = AutoPlayPanel::Begin();
    world.Frames(1);  // its first look at the screens
    return *panel;
  }
  std::string Balloon() {
    AutoPlayPanel* panel = AutoPlayPanel::Instance;
    if (!panel || !panel->balloon->ActiveInHierarchy()) return "";
    return panel->balloonText->text;
  }
  // Runs until `done` or `seconds` of game time; the time it took.
  double RunUntil(const std::function<bool()>& done, double seconds) {
    const double start = eng::Time::GameTime();
    while (!done() && eng::Time::GameTime() - start < seconds) world.Frames(1);
    return eng::Time::GameTime() - start;
  }
  void OpenNotice() {
    NoticePanel* notice = NoticePanel::CreateInstance(Canvas());
    notice->Init("お知らせ", "本文");
    notice->Show();
  }

  TestWorld world = TestWorld::Builder()
                        .WithPinnedClock()
                        .WithLogCapture()
                        .WithCanvases({"GameCanvas", "AutoPlayCanvas"})
                        .Build();
};

// Every screen of the table, alone on screen: untouched until its delay is over,
// then answered with its balloon, and the controller back to polling once it is gone.
TEST_F(AutoPlay, EachScreenIsAnsweredAfterItsDelayWithItsBalloon) {
  struct Case {
    const char* what;
    std::function<void()> open;
    std::function<bool()> isOpen;
    kStep step;
    float delay;
    const char* balloon;
  };
  const Case cases[] = {
      {"help page", [this] { HelpPanel::CreateInstance(Canvas())->ShowHelp(0); },
       [] { return HelpPanel::Instance != nullptr; }, kStep::WaitDestroyHelpPanel, AutoPlayPanel::kHelpDelay,
       "フムフム"},
      {"notice", [this] { OpenNotice(); }, [] { return NoticePanel::Instance != nullptr; },
       kStep::WaitDestroyNoticePanel, AutoPlayPanel::kNoticeDelay, ""},
      {"evaluation",
       [this] {
         EvalPanel* eval = EvalPanel::CreateInstance(Canvas());
         eval->SetShiroName("吉田城");
         eval->Show([eval] { eval->PlaySeq(100, 30); });
       },
       [] { return EvalPanel::Instance != nullptr; }, kStep::WaitDestroyEvalPanel, AutoPlayPanel::kEvalDelay,
       "勝利っ"},
      {"level-up window", [this] { BushoLevelUpPanel::CreateInstance(Canvas())->Show({4041}); },
       [] { return BushoLevelUpPanel::Instance != nullptr; }, kStep::WaitDestroyBushoLevelUpPanel,
       AutoPlayPanel::kLevelUpDelay, "やったー"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    AutoPlayPanel& panel = Begin();
    EXPECT_EQ(panel.GetStep(), c.step) << "the state changes at once";
    world.Run(c.delay - 0.1);
    EXPECT_TRUE(c.isOpen()) << "still open just before the delay";
    EXPECT_EQ(Balloon(), "");
    world.Run(0.2);
    EXPECT_EQ(Balloon(), c.balloon);
    RunUntil([&] { return !c.isOpen(); }, 3);
    EXPECT_FALSE(c.isOpen()) << "answered";
    world.Frames(2);
    EXPECT_EQ(panel.GetStep(), kStep::Polling);
    world.Run(AutoPlayPanel::kBalloonTime);
    EXPECT_EQ(Balloon(), "") << "the balloon goes after 2 s";
    AutoPlayPanel::End();
    world.Frames(1);
  }
}

// The map menu's attack after 1 s; the controller then waits for the menu to go
// and looks at nothing else meanwhile, however long the press takes; the siege's
// roster is answered 2 s after it opens, red while the morale is above 33.
TEST_F(AutoPlay, TheMenuAttacksAfterASecondAndTheRosterDispatchesByMorale) {
  MapPanel::Instance->OnContinue();
  ASSERT_NE(MapMenuPanel::Instance, nullptr);
  AutoPlayPanel& panel = Begin();
  EXPECT_EQ(panel.GetStep(), kStep::WaitDestroyMapMenuPanel);
  world.Run(AutoPlayPanel::kMapMenuDelay - 0.1);
  EXPECT_EQ(Balloon(), "");
  world.Run(0.2);
  EXPECT_EQ(Balloon(), "いざっ！");
  // The press reaction still plays: a level-up window now waits its turn.
  ASSERT_NE(MapMenuPanel::Instance, nullptr);
  BushoLevelUpPanel::CreateInstance(Canvas())->Show({4041});
  const double menuGone = RunUntil([] { return MapMenuPanel::Instance == nullptr; }, 2);
  EXPECT_LT(menuGone, 2);
  world.Frames(2);
  EXPECT_EQ(panel.GetStep(), kStep::WaitDestroyBushoLevelUpPanel) << "looked at only once the menu was gone";
  BushoLevelUpPanel::Instance->HideAndDestroy();

  // The war animation opens the siege; its roster waits 2 s, then the pick goes 0.5 s later.
  RunUntil([] { return BushoListPanel::Instance && BushoListPanel::Instance->GetSiege(); }, 30);
  ASSERT_NE(BushoListPanel::Instance, nullptr);
  world.Frames(1);
  EXPECT_EQ(panel.GetStep(), kStep::WaitDestroyBushoListPanel);
  const int morale = BushoListPanel::Instance->GetSiege()->GetMorale();
  const double untilAttacker = RunUntil([] { return AttackerPanel::Instance != nullptr; }, 5);
  ASSERT_NE(AttackerPanel::Instance, nullptr);
  // The delay, the roster's own half second, then the go button's press and the roster's exit.
  EXPECT_GE(untilAttacker, AutoPlayPanel::kRosterDelay + BushoListPanel::kAutoPlayDelay);
  EXPECT_LT(untilAttacker, AutoPlayPanel::kRosterDelay + BushoListPanel::kAutoPlayDelay + 0.5);
  const std::string cheer = Balloon();
  EXPECT_TRUE(cheer == "いっけー" || cheer == "こうかな？" || cheer == "がんばって！") << cheer;
  EXPECT_EQ(AttackerPanel::Instance->GetBusho()->IsBlue(), !AutoPlayPanel::DispatchesRed(morale))
      << "morale " << morale;
}

// The game's advice: red above 33, blue at 33 and below.
TEST(AutoPlayDispatch, RedAboveMorale33BlueFrom33Down) {
  for (auto [morale, red] : {std::pair{100, true}, {34, true}, {33, false}, {0, false}})
    EXPECT_EQ(AutoPlayPanel::DispatchesRed(morale), red) << morale;
}

// A notice opened together with a help page waits: the help page goes first, and
// the notice gets its own full delay after that.
TEST_F(AutoPlay, AHelpPageIsAnsweredBeforeANotice) {
  OpenNotice();
  HelpPanel::CreateInstance(Canvas())->ShowHelp(0);
  AutoPlayPanel& panel = Begin();
  EXPECT_EQ(panel.GetStep(), kStep::WaitDestroyHelpPanel);
  const double helpGone = RunUntil([] { return HelpPanel::Instance == nullptr; }, 8);
  EXPECT_GE(helpGone, AutoPlayPanel::kHelpDelay);
  ASSERT_NE(NoticePanel::Instance, nullptr) << "the notice waits";
  world.Frames(2);
  EXPECT_EQ(panel.GetStep(), kStep::WaitDestroyNoticePanel);
  const double noticeGone = RunUntil([] { return NoticePanel::Instance == nullptr; }, 8);
  EXPECT_GE(noticeGone, AutoPlayPanel::kNoticeDelay - 0.1);
}

// Cancelled while the attack is pending: the answer goes with the controller. The
// menu stays for the player, with its button saying 委任 again.
TEST_F(AutoPlay, CancelDuringAPendingActionDropsIt) {
  MapPanel::Instance->OnContinue();
  AutoPlayPanel& panel = Begin();
  world.Run(0.5);
  ASSERT_TRUE(panel.HasPendingAction());
  ASSERT_TRUE(world.Driver().Tap(kCancel));
  world.Run(0.5);
  EXPECT_EQ(AutoPlayPanel::Instance, nullptr) << "the controller is gone";
  EXPECT_FALSE(Scene().IsAutoPlay());
  world.Run(3);
  ASSERT_NE(MapMenuPanel::Instance, nullptr) << "no late attack";
  EXPECT_EQ(MapMenuPanel::Instance->autoLabel->text, "委任");
  EXPECT_EQ(AttackPanel::Instance, nullptr);
}

// A screen the player closed before the answer came drops the answer: the next
// screen of that kind gets its own full delay.
TEST_F(AutoPlay, AScreenClosedByThePlayerDropsItsAnswer) {
  OpenNotice();
  AutoPlayPanel& panel = Begin();
  world.Run(3);
  NoticePanel::Instance->HideAndDestroy();
  RunUntil([] { return NoticePanel::Instance == nullptr; }, 2);
  world.Frames(1);
  EXPECT_EQ(panel.GetStep(), kStep::Polling);
  EXPECT_FALSE(panel.HasPendingAction());
  OpenNotice();
  world.Run(AutoPlayPanel::kNoticeDelay - 0.5);
  EXPECT_NE(NoticePanel::Instance, nullptr) << "not closed by the first notice's answer";
}

// The clear and game-over screens end auto-play: the controller goes and speed-up is off.
TEST_F(AutoPlay, TheEndOfTheCampaignEndsAutoPlayAndSpeedUp) {
  Begin();
  Scene().SetSpeedUp(true);
  AutoPlayPanel::End();
  world.Frames(1);
  EXPECT_EQ(AutoPlayPanel::Instance, nullptr);
  EXPECT_FALSE(Scene().IsAutoPlay());
  EXPECT_EQ(eng::Time::TimeScale(), 1);

  // A screen that only switches the flag off takes the controller with it too.
  Begin();
  Scene().SetAutoPlay(false);
  world.Frames(2);
  EXPECT_EQ(AutoPlayPanel::Instance, nullptr);
}

}  // namespace
