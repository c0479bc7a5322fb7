// The map in the whole game, launched from a fresh data folder as a player meets
// it: the first campaign started on the map, the command menu, and the attack
// command played up to the siege.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/AttackPanel.h"
#include "battle/AttackerPanel.h"
#include "battle/BushoRow.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/Shiro.h"
#include "data/ShiroDataItem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "screens/eval/EvalPanel.h"
#include "support/TestWorld.h"

namespace {

void Ok(const eng::DriverResult& result) { ASSERT_TRUE(result) << result.message; }

// The siege door is the map's own global: leave it empty whatever happens.
struct OpenersReset {
  ~OpenersReset() { Shiro::openers = {}; }
};

// A fresh launch played to the command menu of the first campaign: the terms, the
// title, 東海, its tutorial, 岡崎城 as the starting castle, the starting warlords, the
// preparation and the menu's first tutorial.
void LaunchToTheMenu(TestWorld& world) {
  eng::HeadlessDriver& driver = world.Driver();
  Ok(driver.WaitFor("GameCanvas/KiyakuPanel/windowBg/agreeButton", 5));
  world.Run(1);
  Ok(driver.Tap("GameCanvas/KiyakuPanel/windowBg/agreeButton"));
  Ok(driver.WaitGone("GameCanvas/KiyakuPanel", 5));
  world.Run(2);
  Ok(driver.Tap("GameCanvas/TitlePanel/startButton"));
  Ok(driver.WaitFor("GameCanvas/SelectAreaPanel", 10));
  world.Run(0.5);
  Ok(driver.Tap("GameCanvas/SelectAreaPanel/**/PlayButton4"));
  Ok(driver.WaitFor("GameCanvas/HelpPanel", 10));  // the first play's tutorial
  Ok(driver.TapUntilGone("GameCanvas/HelpPanel", 60));

  // Start selection: every castle of 東海 waits for a tap.
  Ok(driver.WaitFor("GameCanvas/PromptMessage", 10));
  ASSERT_NE(MapPanel::Instance, nullptr);
  ASSERT_EQ(MapPanel::Instance->shiroList.size(), 9u);
  for (const Shiro* shiro : MapPanel::Instance->shiroList) EXPECT_EQ(shiro->GetMode(), Shiro::kMode::NewGame);
  Ok(driver.Tap("**/Shiro_404/button"));
  world.Run(0.1);
  EXPECT_EQ(world.Scene().Record().GetOwnedShiroIdList(), std::vector<int>{404});
  for (const Shiro* shiro : MapPanel::Instance->shiroList) {
    EXPECT_EQ(shiro->GetMode(), Shiro::kMode::Attack);
    EXPECT_EQ(shiro->IsOwnedLook(), shiro->GetId() == 404);
  }

  Ok(driver.WaitFor("GameCanvas/NewComerPanel", 3));
  Ok(driver.TapUntilGone("GameCanvas/NewComerPanel", 90));
  Ok(driver.WaitFor("GameCanvas/PreparePanel", 3));
  world.Run(4);
  world.TapBackdrop();
  Ok(driver.WaitFor("GameCanvas/MapMenuPanel", 5));
  Ok(driver.WaitFor("GameCanvas/HelpPanel", 3));  // the first arrival at the menu
  Ok(driver.TapUntilGone("GameCanvas/HelpPanel", 60));
}

TEST(MapScenario, FirstCampaignFromLaunchToTheSiegeOfTheNearestCastle) {
  OpenersReset reset;
  TestWorld world = TestWorld::Builder().WithPinnedClock().Launched().Build();
  std::vector<int> sieges;
  Shiro::openers.siege = [&sieges](const ShiroDataItem& shiro) { sieges.push_back(shiro.Id); };
  eng::HeadlessDriver& driver = world.Driver();
  LaunchToTheMenu(world);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(world.Text("GameCanvas/MapMenuPanel/**/komeText"),
            std::to_string(world.Scene().Record().GetKomeCount()));
  EXPECT_EQ(world.Text("GameCanvas/MapMenuPanel/**/daimyoText"), "松平家");

  Ok(driver.Tap("GameCanvas/MapMenuPanel/**/attackButton"));
  Ok(driver.WaitGone("GameCanvas/MapMenuPanel", 2));
  world.Run(5);
  EXPECT_EQ(sieges, std::vector<int>{405});
  EXPECT_EQ(eng::Audio::Instance().CurrentMusic(), SoundManager::BgmName(1));
}

// What a player taps through while waiting: tutorials, the evaluation once it has
// played, the newcomers.
void TapThrough(TestWorld& world, const std::function<bool()>& done, double seconds) {
  const double end = eng::Time::GameTime() + seconds;
  double evalSince = -1;  // the evaluation takes taps once it has played
  while (!done() && eng::Time::GameTime() < end) {
    for (const char* panel : {"GameCanvas/HelpPanel", "GameCanvas/NewComerPanel"})
      if (world.Driver().Exists(panel)) Ok(world.Driver().TapUntilGone(panel, 60));
    if (!EvalPanel::Instance) {
      evalSince = -1;
    } else if (evalSince < 0) {
      evalSince = eng::Time::GameTime();
    } else if (eng::Time::GameTime() - evalSince > 5) {
      world.Driver().TapAt({375, 40});
      evalSince = eng::Time::GameTime();
    }
    world.Driver().RunFrame();
  }
}

// The campaign goes on into the battles: the war opens the siege, the roster's go
// buttons send the red daimyo and then a blue warlord (ten times the dice: the
// developer switch), the castle falls, the evaluation, the newcomer, the menu and
// the next war.
TEST(MapScenario, FirstCampaignFromLaunchTakesTheFirstCastleAndGoesToTheNext) {
  TestWorld world = TestWorld::Builder().WithPinnedClock().Launched().Build();
  eng::HeadlessDriver& driver = world.Driver();
  LaunchToTheMenu(world);
  if (::testing::Test::HasFatalFailure()) return;
  world.Scene().DebugBigDamage = true;

  Ok(driver.Tap("GameCanvas/MapMenuPanel/**/attackButton"));
  for (int bushoId : {4041, 4042}) {
    const std::string go = "GameCanvas/BushoListPanel/**/" + BushoRowView::NodeName(bushoId) + "/**/goButton";
    TapThrough(
        world, [&] { return driver.Exists(go) && world.Scene().IsEnabledEventSystem(); }, 30);
    world.Run(0.5);
    Ok(driver.Tap(go));
    TapThrough(
        world, [] { return AttackerPanel::Instance != nullptr; }, 5);
    TapThrough(
        world, [] { return AttackerPanel::Instance == nullptr; }, 60);
  }
  EXPECT_EQ(AttackPanel::Instance, nullptr) << "the castle fell";
  const auto owned = world.Scene().Record().GetOwnedShiroIdList();
  EXPECT_EQ(owned, (std::vector<int>{404, 405}));

  TapThrough(
      world, [] { return MapMenuPanel::Instance != nullptr; }, 90);
  ASSERT_NE(MapMenuPanel::Instance, nullptr) << "back on the command menu";
  EXPECT_GT(world.Scene().Record().GetBushoList().size(), 3u) << "a newcomer of the region";
  world.Run(1);
  Ok(driver.Tap("GameCanvas/MapMenuPanel/**/attackButton"));
  TapThrough(
      world, [] { return AttackPanel::Instance && AttackPanel::Instance->GetSiege().GetShiro(); }, 10);
  ASSERT_NE(AttackPanel::Instance, nullptr);
  ASSERT_NE(MapPanel::Instance->FindAttackTarget(), nullptr);
  EXPECT_EQ(AttackPanel::Instance->GetSiege().GetShiro()->Id, MapPanel::Instance->FindAttackTarget()->GetId())
      << "the unowned castle nearest to the home castle";
  EXPECT_NE(AttackPanel::Instance->GetSiege().GetShiro()->Id, 405);
}

// The starting castle is chosen with the prompt on screen: in every region each
// castle must still take the tap at its centre, the prompt covering none of them.
// The prompt's back button leads to the title for the next region.
TEST(MapScenario, EveryCastleOfEveryRegionCanBeChosenUnderThePrompt) {
  TestWorld world = TestWorld::Builder().WithPinnedClock().Launched().Build();
  eng::HeadlessDriver& driver = world.Driver();
  Ok(driver.WaitFor("GameCanvas/KiyakuPanel/windowBg/agreeButton", 5));
  world.Run(1);
  Ok(driver.Tap("GameCanvas/KiyakuPanel/windowBg/agreeButton"));
  world.Scene().Record().AddTutorialHistoryList(100);
  for (int areaId = 1; areaId <= 8; ++areaId) {
    SCOPED_TRACE("region " + std::to_string(areaId));
    Ok(driver.WaitFor("GameCanvas/TitlePanel/startButton", 10));
    world.Run(2);
    Ok(driver.Tap("GameCanvas/TitlePanel/startButton"));
    Ok(driver.WaitFor("GameCanvas/SelectAreaPanel", 10));
    world.Run(0.5);
    Ok(driver.Tap("GameCanvas/SelectAreaPanel/**/PlayButton" + std::to_string(areaId)));
    Ok(driver.WaitFor("GameCanvas/PromptMessage", 10));
    world.Run(0.5);
    ASSERT_NE(MapPanel::Instance, nullptr);
    for (const Shiro* shiro : MapPanel::Instance->shiroList) {
      const eng::Node& button = *shiro->GetNode().FindChild("button");
      const eng::Node* hit = eng::InputDispatcher::HitTest(button.Rect().WorldRect().Center());
      EXPECT_TRUE(hit && (hit == &button || button.IsAncestorOf(*hit)))
          << "Shiro_" << shiro->GetId() << " is covered by " << (hit ? hit->Path() : "nothing");
    }
    Ok(driver.Tap("GameCanvas/PromptMessage/**/backButton"));
    Ok(driver.WaitGone("GameCanvas/PromptMessage", 5));
  }
}

}  // namespace
