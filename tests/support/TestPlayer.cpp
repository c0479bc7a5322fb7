/*
 * Drives the launched game by node paths: each step waits for a panel or button, taps it, and
 * waits for the screen that should follow. RunUntil is the engine under nearly all of it, tapping
 * away waiting windows and running a frame until a condition holds or time runs out. The battle
 * steps also act from inside that condition, sending warlords as buttons appear. Progress is read
 * from the panels' static instances, so the methods must be called from the screen they expect.
 */
#include "support/TestPlayer.h"

#include <gtest/gtest.h>

#include "battle/AttackPanel.h"
#include "battle/AttackerPanel.h"
#include "battle/BushoLevelUpPanel.h"
#include "battle/BushoListPanel.h"
#include "battle/BushoRow.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/title/PreparePanel.h"
#include "campaign/title/TitlePanel.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "engine/core/Time.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"
#include "screens/clear/GameClearPanel.h"
#include "screens/eval/EvalPanel.h"
#include "screens/gameover/GameOverPanel.h"
#include "support/TestWorld.h"

namespace {

// True only for a window that exists and has reached its shown state; in any other state it gets
// no tap.
template <class W>
bool Settled(const W* window) {
  return window && window->State() == WindowPanelBase::kState::Shown;
}

}  // namespace

// A failed tap is recorded but does not stop the caller; the wait that follows usually does.
void TestPlayer::Tap(const std::string& path) {
  const auto result = world_.Driver().Tap(path);
  EXPECT_TRUE(result) << result.message;
}

bool TestPlayer::AtTitle() const { return TitlePanel::Instance && !MapPanel::Instance; }

// The menu panel alone is not enough: input must be enabled and no help or notice may lie over it.
// The panel is tested first, before the scene is used.
bool TestPlayer::AtMenu() const {
  return MapMenuPanel::Instance && GameScene::Instance()->IsEnabledEventSystem() &&
         !world_.IsOpen("HelpPanel") && !NoticePanel::Instance;
}

bool TestPlayer::AtEnd() const { return GameClearPanel::Instance || GameOverPanel::Instance; }

// The condition is tested before anything else, so one that already holds costs no frame and taps
// nothing. It may itself tap and run the world, as the siege loops do.
bool TestPlayer::RunUntil(const std::function<bool()>& done, double gameSeconds) {
  const double end = eng::Time::GameTime() + gameSeconds;
  // A limit of 30 game seconds allows 120 real ones.
  const double realEnd = eng::Time::RealTime() + gameSeconds * 4;  // a stopped clock still ends
  while (!done()) {
    if (eng::Time::GameTime() > end || eng::Time::RealTime() > realEnd) return false;
    DismissWindows();
    world_.Driver().RunFrame();
  }
  return true;
}

bool TestPlayer::DismissWindows() {
  eng::HeadlessDriver& driver = world_.Driver();
  for (const char* panel : {"GameCanvas/HelpPanel", "GameCanvas/NewComerPanel"}) {
    // These two are handled ahead of the input check below, and each is tapped until it is gone;
    // the windows further down get one tap per pass.
    if (!driver.Exists(panel)) continue;
    const auto result = driver.TapUntilGone(panel, 90);
    EXPECT_TRUE(result) << result.message;
    return true;
  }
  if (!GameScene::Instance() || !GameScene::Instance()->IsEnabledEventSystem()) return false;
  // The level-up window plays its own entrance and takes a tap once each new level
  // is shown; taps before that are let through to nothing.
  if (Settled(EvalPanel::Instance) || Settled(NoticePanel::Instance) || Settled(PreparePanel::Instance) ||
      BushoLevelUpPanel::Instance) {
    world_.TapBackdrop();
    return true;
  }
  return false;
}

void TestPlayer::AgreeTerms() {
  eng::HeadlessDriver& driver = world_.Driver();
  ASSERT_TRUE(driver.WaitFor("GameCanvas/KiyakuPanel/windowBg/agreeButton", 5));
  world_.Run(1);
  Tap("GameCanvas/KiyakuPanel/windowBg/agreeButton");
  ASSERT_TRUE(driver.WaitGone("GameCanvas/KiyakuPanel", 5));
}

void TestPlayer::StartCampaign(int areaId, int shiroId) {
  eng::HeadlessDriver& driver = world_.Driver();
  const std::string start = "GameCanvas/TitlePanel/startButton";
  ASSERT_TRUE(RunUntil([&] { return driver.IsVisible(start) && !NoticePanel::Instance; }, 30));
  world_.Run(2);  // the title's menu comes in
  // A notice may have opened during the two seconds just run, and it would take the tap meant for
  // the button.
  ASSERT_TRUE(RunUntil([] { return !NoticePanel::Instance; }, 10));
  Tap(start);
  ASSERT_TRUE(driver.WaitFor("GameCanvas/SelectAreaPanel", 10));
  world_.Run(0.5);
  Tap("GameCanvas/SelectAreaPanel/**/PlayButton" + std::to_string(areaId));
  const std::string castle = "**/Shiro_" + std::to_string(shiroId) + "/button";
  ASSERT_TRUE(
      RunUntil([&] { return driver.Exists("GameCanvas/PromptMessage") && !world_.IsOpen("HelpPanel"); }, 60));
  world_.Run(0.5);
  Tap(castle);
  ASSERT_TRUE(RunUntil([this] { return AtMenu(); }, 120)) << "the new campaign reaches its menu";
  world_.Run(1);  // the daily reward may follow the menu
  ASSERT_TRUE(RunUntil([this] { return AtMenu(); }, 30));
}

void TestPlayer::ContinueCampaign() {
  const std::string start = "GameCanvas/TitlePanel/startButton";
  ASSERT_TRUE(RunUntil([&] { return world_.Driver().IsVisible(start) && !NoticePanel::Instance; }, 30));
  world_.Run(2);  // the title's menu comes in
  ASSERT_TRUE(RunUntil([] { return !NoticePanel::Instance; }, 10));
  Tap(start);
  // A stored campaign may already be decided, so an end screen counts as arrival too.
  ASSERT_TRUE(RunUntil([this] { return AtMenu() || AtEnd(); }, 60)) << "the campaign goes on";
}

void TestPlayer::PlayBattle() {
  Tap("GameCanvas/MapMenuPanel/**/attackButton");
  // Waiting for the siege first matters: the loop below ends when there is no siege and the menu
  // is up, which could still be true right after the tap.
  ASSERT_TRUE(RunUntil([] { return AttackPanel::Instance != nullptr; }, 30)) << "the war opens the siege";
  const bool ended = RunUntil(
      [this] {
        if (DispatchNext()) world_.Run(0.5);
        return !AttackPanel::Instance && (AtMenu() || AtEnd());
      },
      900);
  ASSERT_TRUE(ended) << "the siege ends and the map moves on";
}

bool TestPlayer::DispatchNext() {
  // Nobody is sent while the attacker panel is open, so one warlord is dealt with at a time.
  if (!BushoListPanel::Instance || !AttackPanel::Instance || AttackerPanel::Instance) return false;
  GameScene& scene = *GameScene::Instance();
  if (!scene.IsEnabledEventSystem()) return false;
  // Icon 1 counts as red here. With morale at 20 a red warlord is wanted, at 0 a blue one;
  // blueFirst asks for blue in both cases.
  const bool wantRed = !blueFirst && AttackPanel::Instance->GetSiege().GetMorale() > 0;
  std::string fallback;
  for (int id : scene.Record().GetBushoList()) {
    const std::string go = "GameCanvas/BushoListPanel/**/" + BushoRowView::NodeName(id) + "/**/goButton";
    if (!world_.Driver().IsVisible(go)) continue;
    const BushoDataItem* busho = scene.Data().GetBushoDataItem(id);
    if (busho && (busho->Icon == 1) == wantRed) {
      Tap(go);
      return true;
    }
    // Remembers the first visible warlord of the other colour, so the siege still moves on when
    // none of the wanted colour can go.
    if (fallback.empty()) fallback = go;
  }
  if (fallback.empty()) return false;
  Tap(fallback);
  return true;
}

TestPlayer::End TestPlayer::PlayCampaign(double gameSeconds) {
  bool attacked = false;
  const bool ended = RunUntil(
      [&] {
        if (GameClearPanel::Instance || GameOverPanel::Instance) return true;
        if (AtMenu() && !attacked) {
          Tap("GameCanvas/MapMenuPanel/**/attackButton");
          // The menu can stay up for some frames after the tap. The flag allows one attack per
          // menu and is cleared only once the menu panel has gone.
          attacked = true;
        } else if (!MapMenuPanel::Instance) {
          attacked = false;
        }
        if (DispatchNext()) world_.Run(0.5);
        return false;
      },
      gameSeconds);
  // Running out of time is reported as Stuck, without failing the test here, so the caller must
  // check the result.
  if (!ended) return End::Stuck;
  return GameClearPanel::Instance ? End::Clear : End::GameOver;
}

void TestPlayer::OfferRice() {
  ASSERT_TRUE(RunUntil([this] { return AtMenu(); }, 30));
  Tap("GameCanvas/MapMenuPanel/**/kenjyoButton");
  ASSERT_TRUE(world_.Driver().WaitFor("GameCanvas/YesNoPanel/**/yesButton", 5));
  world_.Run(0.5);
  Tap("GameCanvas/YesNoPanel/**/yesButton");
  ASSERT_TRUE(RunUntil([] { return GameOverPanel::Instance != nullptr; }, 30));
}

void TestPlayer::PlayClearToItsExit() {
  eng::HeadlessDriver& driver = world_.Driver();
  const std::string next = "GameCanvas/GameClearPanel/**/nextButton";
  ASSERT_TRUE(RunUntil([&] { return driver.IsVisible(next); }, 30));
  Tap(next);
  // The reward plays between the two buttons; RunUntil taps through what it opens until the exit
  // is visible and input is back on.
  ASSERT_TRUE(RunUntil(
      [&] { return driver.IsVisible(kClearExit) && GameScene::Instance()->IsEnabledEventSystem(); }, 60));
}

void TestPlayer::LeaveClear() {
  PlayClearToItsExit();
  // A fatal assertion in a helper returns only from that helper, so without this check the exit
  // would be tapped even if it never appeared.
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  Tap(kClearExit);
  WatchInterstitial();
}

void TestPlayer::LeaveGameOver() {
  eng::HeadlessDriver& driver = world_.Driver();
  const std::string exit = "GameCanvas/GameOverPanel/**/exitButton";
  ASSERT_TRUE(
      RunUntil([&] { return driver.IsVisible(exit) && GameScene::Instance()->IsEnabledEventSystem(); }, 30));
  Tap(exit);
  WatchInterstitial();
}

void TestPlayer::WatchInterstitial() {
  eng::HeadlessDriver& driver = world_.Driver();
  const std::string skip = "LocalAdVideo/skipButton";
  // The video is left through its skip button, which is waited for because it may not be visible
  // at first.
  ASSERT_TRUE(RunUntil([&] { return driver.IsVisible(skip); }, 30)) << "the interstitial video, skippable";
  Tap(skip);
  ASSERT_TRUE(RunUntil([this] { return AtTitle(); }, 30)) << "back at the title";
}
