// The chronicle and the encyclopedia reached as a player reaches them, by taps on
// the real game from a fresh data folder: the encyclopedia released on the title
// pays a complete castle's reward once, and never again after a relaunch; the map
// menu's chronicle tells the campaign so far and gives the menu back, and its army
// button lists the army. The pictures of docs/screens/ are taken here.
#include <gtest/gtest.h>

#include <string>

#include "campaign/title/TitlePanel.h"
#include "hub/GameScene.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* kTitle = "GameCanvas/TitlePanel";
constexpr const char* kNotice = "GameCanvas/NoticePanel";
constexpr const char* kZukan = "GameCanvas/ZukanPanel";
constexpr const char* kHistory = "GameCanvas/HistoryPanel";
constexpr const char* kMenu = "GameCanvas/MapMenuPanel";
constexpr int kHiyama = 103;  // 檜山城: three warlords
constexpr int kHiyamaBusho[] = {1031, 1032, 1033};

class RecordsScenario : public ::testing::Test {
 protected:
  eng::HeadlessDriver& Driver() { return world.Driver(); }
  void Ok(eng::DriverResult result) { ASSERT_TRUE(result) << result.message; }
  GameScene& Scene() { return world.Scene(); }

  void AgreeToTerms() {
    Ok(Driver().WaitFor("GameCanvas/KiyakuPanel/windowBg/agreeButton", 5));
    world.Run(1);
    Ok(Driver().Tap("GameCanvas/KiyakuPanel/windowBg/agreeButton"));
    Ok(Driver().WaitGone("GameCanvas/KiyakuPanel", 5));
  }
  // The title with its menu shown and its announcement, if any, read and closed.
  std::string TitleMenu() {
    EXPECT_TRUE(Driver().WaitFor(kTitle, 10));
    for (double waited = 0; waited < 10 && !(TitlePanel::Instance && TitlePanel::Instance->IsMenuShown());
         waited += 0.1)
      world.Run(0.1);
    world.Run(2.5);  // an announcement comes 0.5 s after the menu and settles in 1 s
    if (!Driver().Exists(kNotice)) return "";
    const std::string text = world.Text(std::string(kNotice) + "/**/bodyText");
    world.TapBackdrop();
    EXPECT_TRUE(Driver().WaitGone(kNotice, 3));
    return text;
  }
  bool RewardIconShown() { return world.IsVisible(std::string(kTitle) + "/**/rewardNoticeIcon"); }
  // The encyclopedia from the title's button, its tutorial read when it comes.
  void OpenZukanFromTitle() {
    Ok(Driver().Tap(std::string(kTitle) + "/zukanButton"));
    Ok(Driver().WaitFor(kZukan, 3));
    world.Run(1.5);
    if (Driver().Exists("GameCanvas/HelpPanel")) Ok(Driver().TapUntilGone("GameCanvas/HelpPanel", 30));
  }
  std::string ZukanText(const std::string& name) { return world.Text(std::string(kZukan) + "/**/" + name); }
  int HiyamaKoban() {
    int sum = 0;
    for (int id : kHiyamaBusho) sum += Scene().Koban().GetKoban(id);
    return sum;
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().Launched().Build();
};

TEST_F(RecordsScenario, TheEncyclopediaPaysACompleteCastleOnceAlsoAcrossARelaunch) {
  AgreeToTerms();
  EXPECT_EQ(TitleMenu(), "");
  // As one campaign in 檜山城's region would leave it: a play, its warlords met.
  Scene().Record().IncPlayCount();
  for (int id : kHiyamaBusho) Scene().Record().AddUnlockedBushoList(id);

  world.Restart();
  EXPECT_EQ(TitleMenu(), "図鑑が解放されました！");
  EXPECT_TRUE(RewardIconShown()) << "a complete castle waits for its reward";
  OpenZukanFromTitle();
  EXPECT_EQ(ZukanText("titleText"), "小判トップ20");
  Ok(Driver().Tap(std::string(kZukan) + "/**/nextButton"));
  world.Run(1.2);
  EXPECT_EQ(ZukanText("titleText"), "檜山城");
  EXPECT_EQ(world.Text(std::string(kNotice) + "/**/titleText"), "コンプリート");
  EXPECT_EQ(HiyamaKoban(), 300);
  world.Screenshot("zukan-complete");
  world.TapBackdrop();  // the notice
  Ok(Driver().WaitGone(kNotice, 3));
  world.Run(0.5);
  world.Screenshot("zukan-shiro");
  world.TapBackdrop();  // the encyclopedia
  Ok(Driver().WaitGone(kZukan, 3));
  EXPECT_FALSE(RewardIconShown()) << "the title's icon follows the reward taken";

  world.Restart();
  EXPECT_EQ(TitleMenu(), "");
  EXPECT_FALSE(RewardIconShown());
  OpenZukanFromTitle();
  EXPECT_EQ(ZukanText("busho_1031/**/kobanText"), "100") << "the richest warlords, with their new coins";
  world.Screenshot("zukan-koban-top");
  Ok(Driver().Tap(std::string(kZukan) + "/**/nextButton"));
  world.Run(1.5);
  EXPECT_EQ(ZukanText("titleText"), "檜山城");
  EXPECT_FALSE(Driver().Exists(kNotice)) << "paid once, never again";
  EXPECT_EQ(HiyamaKoban(), 300);
  EXPECT_EQ(ZukanText("rewardText"), "真コンプ報酬ワード : 斗星");
}

TEST_F(RecordsScenario, TheMapMenusChronicleTellsTheCampaignAndGivesTheMenuBack) {
  AgreeToTerms();
  TitleMenu();
  Ok(Driver().Tap(std::string(kTitle) + "/startButton"));
  Ok(Driver().WaitFor("GameCanvas/SelectAreaPanel", 10));
  world.Run(0.5);
  Ok(Driver().Tap("GameCanvas/SelectAreaPanel/**/PlayButton4"));
  Ok(Driver().WaitFor("GameCanvas/HelpPanel", 5));
  Ok(Driver().TapUntilGone("GameCanvas/HelpPanel", 60));
  Ok(Driver().WaitFor("**/Shiro_404/button", 10));
  world.Run(0.5);
  Ok(Driver().Tap("**/Shiro_404/button"));
  Ok(Driver().WaitFor("GameCanvas/NewComerPanel", 3));
  Ok(Driver().TapUntilGone("GameCanvas/NewComerPanel", 90));
  Ok(Driver().WaitFor("GameCanvas/PreparePanel", 3));
  world.Run(4);
  // The siege's roster tutorial lets the menu show the army and the chronicle; and
  // a castle taken, with a captured warlord, as the siege would record them.
  Scene().Record().AddTutorialHistoryList(300);
  Scene().OnStartBattle();
  Scene().Record().AddDays(42);
  Scene().OnFinishBattle(0);
  Scene().OnOccupation(405, {});
  GameScene::JoinBushoInfo captured{4053, JoinBushoInfo::Hobaku};  // 酒井 忠次
  Scene().JoinBusho(captured);
  Scene().newComerList.clear();
  world.TapBackdrop();
  Ok(Driver().WaitFor(kMenu, 10));
  if (Driver().Exists("GameCanvas/HelpPanel")) Ok(Driver().TapUntilGone("GameCanvas/HelpPanel", 60));
  world.Run(1);

  Ok(Driver().Tap(std::string(kMenu) + "/**/historyButton"));
  Ok(Driver().WaitFor(kHistory, 2));
  ASSERT_FALSE(Driver().Exists(kMenu)) << "the chronicle takes the menu's place";
  world.Run(5);
  const std::string body = world.Text(std::string(kHistory) + "/**/bodyText");
  EXPECT_EQ(body.rfind("<size=40>1560年1月</size>\n岡崎城にて起つ。\n松平 元康が大名となる。\n", 0), 0u)
      << body;
  EXPECT_NE(body.find("<size=40>1560年2月</size>\n吉田城を攻め落とす。\n酒井 忠次を捕縛。配下となる。"),
            std::string::npos)
      << body;
  world.Screenshot("chronicle");
  world.TapBackdrop();
  Ok(Driver().WaitGone(kHistory, 2));
  Ok(Driver().WaitFor(kMenu, 1));

  Ok(Driver().Tap(std::string(kMenu) + "/**/myArmyButton"));
  Ok(Driver().WaitFor(kZukan, 2));
  world.Run(1.5);
  EXPECT_EQ(ZukanText("titleText"), "自軍武将");
  EXPECT_EQ(ZukanText("busho_4041/**/nameText"), "松平 元康") << "the lord's row";
  world.Screenshot("zukan-army");
  world.TapBackdrop();
  Ok(Driver().WaitGone(kZukan, 3));
  EXPECT_TRUE(Driver().Exists(kMenu)) << "the army opens over the menu";
}

}  // namespace
