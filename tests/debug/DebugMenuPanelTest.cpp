// The developer menu played by taps: each control, what it changes in the progress
// record, whether the menu closes or the scene reloads, and a quick second press.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DebugWorld.h"
#include "campaign/map/MapPanel.h"
#include "data/BushoDataItem.h"
#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/core/Settings.h"
#include "guidance/NoticePanel.h"
#include "progress/KobanBook.h"

namespace {

// Drives the developer menu through simulated taps and then reads the scene's progress record,
// coin book and flags to see what each control did. Most tests open the menu, press a control and
// check both the record and whether the menu is gone. Controls that reload the scene go through
// PressAndReload or TapAndReload, after which the scene is asked for afresh. Taps need frames to
// take effect, so the tests run the world for a while before looking at the result.
constexpr int kOkazaki = 404;  // 東海

using DebugMenu = DebugWorld;

TEST_F(DebugMenu, TheCornerButtonOpensAndClosesTheMenuOverEverything) {
  EXPECT_FALSE(Driver().Exists(kMenu));
  OpenMenu();
  EXPECT_TRUE(Driver().IsVisible(Control("closeButton")));
  // The menu's background keeps taps from the title behind it.
  Ok(Driver().TapPoint({375, 20}));
  // Half a second lets a tap that had reached the title open its next panel, so the missing
  // SelectAreaPanel below means something.
  world.Run(0.5);
  EXPECT_TRUE(Driver().Exists(kMenu));
  EXPECT_FALSE(Driver().Exists("GameCanvas/SelectAreaPanel"));
  // The corner button works as a toggle: with the menu open, the same tap closes it.
  Ok(Driver().Tap("DebugCanvas/debugMenuButton"));
  world.Run(0.1);
  EXPECT_FALSE(Driver().Exists(kMenu));
  OpenMenu();
  Press("closeButton");
  EXPECT_FALSE(Driver().Exists(kMenu));
}

TEST_F(DebugMenu, TheSwitchesShowTheSceneAndSetDamageAndCoins) {
  OpenMenu();
  const std::string check = "/checkmark";
  for (const char* toggle : {"speedUpToggle", "bigDamageToggle", "bigKobanToggle"})
    EXPECT_FALSE(Driver().IsVisible(Control(toggle) + "/**" + check)) << toggle;
  Ok(Driver().Tap(Control("bigDamageToggle")));
  EXPECT_TRUE(Scene().DebugBigDamage);
  EXPECT_FALSE(Scene().DebugBigKoban);
  Ok(Driver().Tap(Control("bigKobanToggle")));
  EXPECT_TRUE(Scene().DebugBigKoban);
  Ok(Driver().Tap(Control("speedUpToggle")));
  EXPECT_FALSE(Scene().DebugSpeedUp) << "the speed-up switch is shown only";
  Press("closeButton");

  OpenMenu();  // a new menu takes the switches as they are
  EXPECT_TRUE(Driver().IsVisible(Control("bigDamageToggle") + "/**" + check));
  EXPECT_TRUE(Driver().IsVisible(Control("bigKobanToggle") + "/**" + check));
  EXPECT_FALSE(Driver().IsVisible(Control("speedUpToggle") + "/**" + check));
  Ok(Driver().Tap(Control("bigDamageToggle")));
  EXPECT_FALSE(Scene().DebugBigDamage);
}

TEST_F(DebugMenu, RiceButtonsSetTheRiceAndCloseTheMenu) {
  world.StartCampaign(kOkazaki);
  struct Case {
    const char* button;
    int kome;
  };
  // The buttons set the amount and do not add to it: the second round goes from 1000 to 1. One is
  // the smallest amount that keeps the campaign alive, next to the zero of the following test.
  for (const Case& c : {Case{"getKomeButton", 1000}, Case{"delKomeButton", 1}}) {
    OpenMenu();
    Press(c.button);
    EXPECT_EQ(Scene().Record().GetKomeCount(), c.kome) << c.button;
    EXPECT_FALSE(Scene().Record().IsGameOver()) << c.button;
    EXPECT_FALSE(Driver().Exists(kMenu)) << c.button;
  }
}

// Rice 0 ends the campaign: the scene reloads, and going on from the title finds the
// campaign lost on rice.
TEST_F(DebugMenu, RiceZeroEndsTheCampaignAfterTheReload) {
  world.StartCampaign(kOkazaki);
  int gameOvers = 0;
  // Replaces the map's hook for the game-over screen with a counter, so the test sees the call
  // itself. It has to be in place before the title leads to the map.
  MapPanel::openers.gameOver = [&gameOvers](eng::Node&) { ++gameOvers; };
  OpenMenu();
  PressAndReload("komeZeroButton");
  // A fatal failure inside the helper returns from the helper only; without this check the test
  // would go on with a scene that never reloaded.
  if (HasFatalFailure()) return;
  EXPECT_EQ(Scene().Record().GetKomeCount(), 0);
  EXPECT_TRUE(Scene().Record().IsGameOver());
  EXPECT_EQ(Scene().Record().GetGameOverReason(), 1);
  Ok(Driver().WaitFor("GameCanvas/TitlePanel/startButton", 5));
  CloseNotices();
  Ok(Driver().Tap("GameCanvas/TitlePanel/startButton"));
  // The limit is 20 seconds of real time, so a hook that is never called ends in the failed count
  // below and not in an endless loop.
  const double end = eng::Time::RealTime() + 20;
  while (gameOvers == 0 && eng::Time::RealTime() < end) Driver().RunFrame();
  // The hook is static and holds a reference to the local gameOvers, so it must be cleared before
  // the test returns.
  MapPanel::openers = {};
  EXPECT_EQ(gameOvers, 1) << "the map opened the game-over screen";
}

TEST_F(DebugMenu, ItemButtonsGiveThreeTicketsOfEachKindOncePerQuickDoublePress) {
  struct Case {
    const char* button;
    std::vector<int> items;
  };
  for (const Case& c : {Case{"getItemButton", {100, 110}}, Case{"getItemButton2", {120, 130}}}) {
    OpenMenu();
    // Two presses a frame apart: the press reaction holds input, so the second is dropped.
    eng::Vec2 centre = Driver().Find(Control(c.button))->Rect().WorldRect().Center();
    // Both taps go to a position worked out beforehand, so the second does not depend on what the
    // first did to the button.
    Driver().TapAt(centre);
    Driver().TapAt(centre);
    world.Run(0.6);
    // Three and not six shows that only one of the two presses counted.
    for (int item : c.items) EXPECT_EQ(Scene().Record().GetNbItems(item), 3) << c.button << " item " << item;
    EXPECT_FALSE(Driver().Exists(kMenu));
  }
}

TEST_F(DebugMenu, ReachLeavesExactlyOneCastleOfTheRegionAndTheNextTakenCastleUnifiesIt) {
  OpenMenu();
  PressAndReload("reachButton");
  if (HasFatalFailure()) return;
  // No campaign was running: the first castle of the master data starts one.
  const MasterData& data = Scene().Data();
  const ShiroDataItem& first = data.shiroData().Items.front();
  // A copy, because it is compared again after the second reload.
  const auto owned = Scene().Record().GetOwnedShiroIdList();
  ASSERT_FALSE(owned.empty());
  EXPECT_EQ(owned.front(), first.Id);
  EXPECT_EQ(Scene().Record().GetKomeCount(), 1000);
  std::vector<int> unowned;
  // Collects the castles of the starting region that are not owned yet; the one left over is the
  // castle taken at the end.
  data.LoopShiroDataItem([&](const ShiroDataItem& shiro) {
    if (shiro.AreaId == first.AreaId && std::find(owned.begin(), owned.end(), shiro.Id) == owned.end())
      unowned.push_back(shiro.Id);
  });
  ASSERT_EQ(unowned.size(), 1u);
  // The owned list holds castles of this region only: with one castle unowned, its length has to
  // be the region's count less one.
  EXPECT_EQ(static_cast<int>(owned.size()), data.CalcNbShiro(first.AreaId) - 1);
  EXPECT_FALSE(Scene().IsGameClear());

  // The reload has to get as far as the title before the menu is opened again.
  Ok(Driver().WaitFor("GameCanvas/TitlePanel/startButton", 5));
  OpenMenu();
  PressAndReload("reachButton");
  if (HasFatalFailure()) return;
  EXPECT_EQ(Scene().Record().GetOwnedShiroIdList(), owned) << "a second press changes nothing";

  // Taking the last castle completes the region, which turns IsGameClear from false to true.
  Scene().OnOccupation(unowned.front(), {});
  EXPECT_TRUE(Scene().IsGameClear());
}

TEST_F(DebugMenu, AreaClearAddsOneRecordToEachRegionOncePerQuickDoublePress) {
  const std::vector<int> cleared = Scene().Record().GetClearedAreaList();
  OpenMenu();
  const eng::Vec2 centre = Driver().Find(Control("addAreaClearButton"))->Rect().WorldRect().Center();
  // Both taps belong inside the callback: the reload follows from the first one, and the helper
  // has to be watching by then.
  TapAndReload([&] {
    Driver().TapAt(centre);
    Driver().TapAt(centre);
  });
  if (HasFatalFailure()) return;
  for (int area = 1; area <= 8; ++area) {
    const auto list = Scene().GetElapsedDaysRankingList(area, GameConstants::SEASON_NUM);
    ASSERT_EQ(list.size(), 1u) << "region " << area;
    const std::string& record = list.front();
    // A record is comma-separated with the days first, so the text up to the first comma is the
    // number.
    const int days = std::stoi(record.substr(0, record.find(',')));
    EXPECT_GE(days, 300);
    EXPECT_LT(days, 2400);
    // Everything from the first comma on is compared exactly, time of day included, which holds
    // only while the test's clock is fixed.
    EXPECT_EQ(record.substr(record.find(',')), ",○○家,○○城,2024/05/15 09:30") << record;
  }
  // Ranking records and the list of cleared regions are kept apart: the button adds to the first
  // and leaves the second alone.
  EXPECT_EQ(Scene().Record().GetClearedAreaList(), cleared) << "no region is marked as cleared";
}

TEST_F(DebugMenu, WarlordButtonsBringTheWholeRosterTheWomenAndTheCoins) {
  world.StartCampaign(kOkazaki);
  OpenMenu();
  Press("getGenderBushoButton");
  const auto army = Scene().Record().GetBushoList();
  for (int id : DebugMenuPanel::kGenderBushoIds) {
    // Fatal, because the next line dereferences the same lookup.
    ASSERT_NE(Scene().Data().GetBushoDataItem(id), nullptr) << id;
    EXPECT_EQ(Scene().Data().GetBushoDataItem(id)->Gender, 1) << id;
    EXPECT_NE(std::find(army.begin(), army.end(), id), army.end()) << id;
  }
  EXPECT_FALSE(Driver().Exists(kMenu));

  OpenMenu();
  Press("unlockAllBushoButton");
  const auto unlocked = Scene().Record().GetUnlockedBushoList();
  // Compared by count: as many unlocked warlords as the master data has, and as many again in the
  // army.
  EXPECT_EQ(unlocked.size(), Scene().Data().bushoData().Items.size());
  EXPECT_EQ(Scene().Record().GetBushoList().size(), unlocked.size());

  OpenMenu();
  Press("setBushoLevelMaxButton");
  Scene().Data().LoopBushoDataItem([&](const BushoDataItem& busho) {
    // The coins follow the rank: a rank 3 warlord ends with 300.
    EXPECT_EQ(Scene().Koban().GetKoban(busho.Id), busho.Rank * 100) << busho.Id;
  });
}

TEST_F(DebugMenu, PurchaseFlagAndUserNameAreChangedWithANotice) {
  const std::string name = Scene().Record().GetUserName();
  OpenMenu();
  Press("changeUserNameButton");
  EXPECT_NE(Scene().Record().GetUserName(), name);
  // The new name differs but keeps its length.
  EXPECT_EQ(Scene().Record().GetUserName().size(), name.size());
  Ok(Driver().WaitFor("DebugCanvas/NoticePanel", 1));
  EXPECT_EQ(world.Text("DebugCanvas/NoticePanel/**/titleText"), "通知");
  EXPECT_EQ(world.Text("DebugCanvas/NoticePanel/**/bodyText"), "UserNameを変更しました。");
  // The notice gets a second to settle before the tap on its backdrop closes it.
  world.Run(1);
  world.TapBackdrop();
  Ok(Driver().WaitGone("DebugCanvas/NoticePanel", 2));
  EXPECT_TRUE(Driver().Exists(kMenu)) << "the menu stays for the next control";

  EXPECT_FALSE(Scene().Record().IsEnableGameExtend());
  // Pressed without OpenMenu, since the menu stayed open behind the notice.
  Press("setPurchaseFlagButton");
  EXPECT_TRUE(Scene().Record().IsEnableGameExtend());
  EXPECT_EQ(world.Text("DebugCanvas/NoticePanel/**/bodyText"), "購入フラグをonにしました。 True");
}

TEST_F(DebugMenu, SaveClearEmptiesTheStoreAndTheGameStartsAsAFreshInstall) {
  world.StartCampaign(kOkazaki);
  OpenMenu();
  PressAndReload("ppClearButton");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Scene().Record().IsNewGame());
  EXPECT_FALSE(Scene().Record().IsAgreeKiyaku());
  Ok(Driver().WaitFor("GameCanvas/KiyakuPanel", 5));
  // The reload alone could still show values held in memory; after a restart they have to come
  // from the save file.
  world.Restart();  // and it stays so on disk
  EXPECT_TRUE(world.Scene().Record().IsNewGame());
  EXPECT_EQ(world.Scene().Record().GetPlayCount(), 0);
}

}  // namespace

namespace {

// The purchase reset against the local store, over each answer it can give.
TEST_F(DebugMenu, PurchaseResetEmptiesTheExtensionWhenTheStoreAnswersAndOtherwiseSaysSo) {
  struct Case {
    const char* storeInit;
    const char* title;
    const char* body;
    bool extended;
  };
  const Case cases[] = {
      {"ok", "通知", "購入履歴リセットしました。", false},
      {"fail", "エラー", "購入履歴リセットに失敗しました。", true},
      {"silent", "エラー", "購入履歴リセットに失敗しました。", true},  // after the time-out
  };
  // Shortens the local store's answer time so that the answering cases finish quickly.
  eng::Settings::SetOverride("store_answer_seconds", "0.1");
  OpenMenu();
  for (const Case& c : cases) {
    eng::Settings::SetOverride("store_init", c.storeInit);
    // Granted anew in each round, because the "ok" round empties it; without it, "extended" could
    // not be true in the failing rounds.
    Scene().Record().AddGameExtend(100);
    Press("resetPurchaseButton");
    EXPECT_TRUE(Driver().Exists("DebugCanvas/WaitingPanel")) << c.storeInit;
    // The limit lies two seconds beyond the panel's own time-out, since the "silent" case gets its
    // notice only once that has run out.
    Ok(Driver().WaitFor("DebugCanvas/NoticePanel", DebugMenuPanel::kPurchaseResetTimeout + 2));
    EXPECT_FALSE(Driver().Exists("DebugCanvas/WaitingPanel")) << c.storeInit;
    EXPECT_EQ(world.Text("DebugCanvas/NoticePanel/**/titleText"), c.title) << c.storeInit;
    EXPECT_EQ(world.Text("DebugCanvas/NoticePanel/**/bodyText"), c.body) << c.storeInit;
    EXPECT_EQ(Scene().Record().IsEnableGameExtend(), c.extended) << c.storeInit;
    // The notice must be settled and then gone before the next round, or that round's WaitFor
    // would find the old one.
    world.Run(1.5);
    world.TapBackdrop();
    Ok(Driver().WaitGone("DebugCanvas/NoticePanel", 2));
  }
}

}  // namespace
