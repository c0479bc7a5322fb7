// The shop, played by taps over the local store with each answer a store can give:
// a purchase that succeeds, is cancelled, declined or delivered twice, a restore
// within and past its wait, a store that never answers, the shop of an extended
// game, and a purchase whose game ended between the store's answer and the save.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "RewardsWorld.h"
#include "campaign/title/TitlePanel.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalStore.h"
#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "hub/GameScene.h"
#include "lib/WaitingPanel.h"
#include "rewards/ShopPanel.h"

namespace {

constexpr const char* kShop = "GameCanvas/ShopPanel";
constexpr const char* kBuy = "GameCanvas/ShopPanel/windowBg/buyButton";
constexpr const char* kRestore = "GameCanvas/ShopPanel/windowBg/restoreButton";
constexpr const char* kPrice = "GameCanvas/ShopPanel/windowBg/priceText";
constexpr const char* kNoticeTitle = "GameCanvas/NoticePanel/windowBg/titleText";

// The shop opened from the title's button, once the store has answered.
void OpenShopFromTitle(RewardsWorld& world) {
  world.Scene().Record().AgreeKiyaku();
  world.Scene().Record().AddFeatureReleaseList(902);  // the ranking and the shop
  TitlePanel::CreateInstance(&world.Canvas());
  world.Run(1.5);
  const auto tapped = world.Driver().Tap("GameCanvas/TitlePanel/shopButton");
  ASSERT_TRUE(tapped.ok) << tapped.message;
  world.Run(2.5);
  ASSERT_TRUE(world.IsOpen("ShopPanel"));
}

void OpenShop(RewardsWorld& world) {
  ShopPanel::Open(world.Canvas());
  world.Run(2);
}

void Tap(RewardsWorld& world, const char* path) {
  const auto tapped = world.Driver().Tap(path);
  ASSERT_TRUE(tapped.ok) << tapped.message;
}

bool Interactable(RewardsWorld& world, const char* path) {
  const eng::Node* node = world.Driver().Find(path);
  return node && node->Get<eng::Button>()->interactable;
}

TEST(ShopPanel, APurchaseExtendsTheGameAndTheShopClosesAfterTheNotice) {
  RewardsWorld world;
  OpenShopFromTitle(world);
  EXPECT_EQ(world.Text(kPrice), "¥360");
  world.Screenshot("rewards-shop");
  Tap(world, kBuy);
  world.Run(4);
  EXPECT_EQ(world.Text(kNoticeTitle), "購入");
  EXPECT_EQ(world.Text("GameCanvas/NoticePanel/windowBg/bodyText"), "拡張しました。");
  EXPECT_TRUE(world.Scene().Record().IsEnableGameExtend()) << "recorded before the notice";
  EXPECT_EQ(world.Scene().Record().GetGameExtend(), std::vector<int>{100});
  EXPECT_EQ(WaitingPanel::Instance, nullptr);
  world.TapBackdrop();
  world.Run(2);
  EXPECT_FALSE(world.IsOpen("ShopPanel"));
  const auto ledger = eng::LocalStore::ReadLedger();
  EXPECT_EQ(ledger.owned.count("extend0"), 1u);
  EXPECT_TRUE(ledger.pending.empty()) << "the game confirmed what it saved";
}

TEST(ShopPanel, FailedPurchasesLeaveTheGameAsItWas) {
  struct Case {
    const char* answer;
    bool notice;
    const char* title;
  };
  for (const Case c : {Case{"cancel", false, ""}, Case{"decline", true, "エラーコード 5"}}) {
    SCOPED_TRACE(c.answer);
    RewardsWorld world(RewardsWorld::Settings{{"store_purchase", c.answer}});
    OpenShop(world);
    Tap(world, kBuy);
    world.Run(4);
    EXPECT_EQ(world.IsOpen("NoticePanel"), c.notice);
    if (c.notice) {
      EXPECT_EQ(world.Text(kNoticeTitle), c.title);
      EXPECT_EQ(world.Text("GameCanvas/NoticePanel/windowBg/bodyText"), std::string(ShopPanel::kFailedText));
      EXPECT_TRUE(world.IsOpen("ShopPanel"));
      world.TapBackdrop();
      world.Run(2);
    }
    EXPECT_FALSE(world.IsOpen("ShopPanel"));
    EXPECT_FALSE(world.Scene().Record().IsEnableGameExtend());
    EXPECT_EQ(WaitingPanel::Instance, nullptr);
  }
}

TEST(ShopPanel, APurchaseDeliveredTwiceIsRecordedOnce) {
  RewardsWorld world(RewardsWorld::Settings{{"store_purchase", "twice"}});
  OpenShop(world);
  Tap(world, kBuy);
  world.Run(3);
  EXPECT_EQ(world.Scene().Record().GetGameExtend(), std::vector<int>{100});
  EXPECT_EQ(world.Text(kNoticeTitle), "購入");
}

TEST(ShopPanel, AStoreThatNeverAnswersShowsTheErrorAfterEightSeconds) {
  RewardsWorld world(RewardsWorld::Settings{{"store_init", "silent"}});
  ShopPanel::Open(world.Canvas());
  world.Run(7);
  EXPECT_EQ(world.Text(kPrice), "???");
  EXPECT_NE(WaitingPanel::Instance, nullptr) << "still waiting";
  world.Run(2.5);
  EXPECT_EQ(world.Text(kPrice), "error");
  EXPECT_EQ(world.Text(kNoticeTitle), "エラー");
  EXPECT_EQ(WaitingPanel::Instance, nullptr);
  EXPECT_FALSE(Interactable(world, kBuy));
  EXPECT_FALSE(Interactable(world, kRestore));
}

TEST(ShopPanel, AnExtendedGameSeesExtendedAndNoButtons) {
  RewardsWorld world;
  world.Scene().Record().AddGameExtend(100);
  OpenShop(world);
  EXPECT_EQ(world.Text(kPrice), "拡張済");
  EXPECT_FALSE(Interactable(world, kBuy));
  EXPECT_FALSE(Interactable(world, kRestore));
}

TEST(ShopPanel, ARestoreFindsAnEarlierPurchaseWithinItsWait) {
  RewardsWorld world;
  eng::LocalStore::WriteLedger({{"extend0"}, {}});  // bought on this device before
  OpenShop(world);
  Tap(world, kRestore);
  world.Run(2);
  EXPECT_EQ(world.Text(kNoticeTitle), "復元完了");
  EXPECT_TRUE(world.Scene().Record().IsEnableGameExtend());
  world.TapBackdrop();
  world.Run(2);
  EXPECT_FALSE(world.IsOpen("ShopPanel"));
}

TEST(ShopPanel, ARestoreWithNothingToFindFailsAfterFifteenSeconds) {
  RewardsWorld world;
  OpenShop(world);
  Tap(world, kRestore);
  world.Run(14);
  EXPECT_NE(WaitingPanel::Instance, nullptr) << "the store may still deliver";
  EXPECT_FALSE(world.IsOpen("NoticePanel"));
  world.Run(2);
  EXPECT_EQ(world.Text(kNoticeTitle), "復元失敗");
  EXPECT_FALSE(world.Scene().Record().IsEnableGameExtend());
}

// The game is killed at the moment the store's answer reaches it, before the
// extension is saved: the store's ledger still holds the purchase, and the next
// start of the store delivers it again.
TEST(ShopPanel, APurchaseKilledBeforeItsSaveIsDeliveredOnTheNextStart) {
  RewardsWorld world;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    eng::Log::SetSink([](eng::Log::Level, std::string_view line) {
      if (line.find("OnProcessPurchase extend0") != std::string_view::npos) _exit(0);  // the kill
    });
    OpenShop(world);
    world.Driver().Tap(kBuy);
    world.Run(5);
    _exit(1);  // the answer never came
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child reached the store's answer";

  world.Restart();
  EXPECT_FALSE(world.Scene().Record().IsEnableGameExtend()) << "the game never saved it";
  EXPECT_EQ(eng::LocalStore::ReadLedger().pending.count("extend0"), 1u);
  OpenShop(world);
  EXPECT_TRUE(world.Scene().Record().IsEnableGameExtend()) << "delivered again when the store started";
  EXPECT_TRUE(eng::LocalStore::ReadLedger().pending.empty());
  EXPECT_EQ(world.Text(kPrice), "拡張済");
}

// A purchase the game could not record stays with the store; restore brings it back.
TEST(ShopPanel, RestoreBringsBackAPurchaseTheGameLost) {
  RewardsWorld world;
  eng::LocalStore::WriteLedger({{"extend0"}, {}});
  OpenShop(world);
  ASSERT_FALSE(world.Scene().Record().IsEnableGameExtend());
  Tap(world, kRestore);
  world.Run(2);
  EXPECT_EQ(world.Text(kNoticeTitle), "復元完了");
  EXPECT_EQ(world.Scene().Record().GetGameExtend(), std::vector<int>{100});
}

// A purchase the store never answers: after a minute the shop says it failed and
// gives the player back the game.
TEST(ShopPanel, APurchaseTheStoreNeverAnswersFailsAfterAMinute) {
  RewardsWorld world(RewardsWorld::Settings{{"store_purchase", "silent"}});
  OpenShop(world);
  Tap(world, kBuy);
  world.Run(50);
  EXPECT_NE(WaitingPanel::Instance, nullptr);
  world.Run(15);
  EXPECT_EQ(WaitingPanel::Instance, nullptr);
  EXPECT_EQ(world.Text(kNoticeTitle), "エラーコード 7");
  EXPECT_FALSE(world.Scene().Record().IsEnableGameExtend());
}

}  // namespace
