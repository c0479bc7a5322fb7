// The siege played through its screens on the real game, headless: the opening
// with its leader, attackers' turns with their dice, and the three ways a battle
// ends, back on the map. The roster's go button is played as it calls the siege:
// OnDecideAttacker, then the attacker's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "MapWorld.h"
#include "battle/AttackPanel.h"
#include "battle/AttackerPanel.h"
#include "battle/MyArmyPanel.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/Shiro.h"
#include "data/AttackPlanDataItem.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"
#include "progress/ProgressRecord.h"
#include "rules/siege/DamageRule.h"
#include "rules/siege/MoraleLevel.h"
#include "screens/eval/EvalPanel.h"

namespace {

constexpr int kHome = 404;
constexpr int kTarget = 405;
// The strongest castle of the game (石山本願寺), for what needs a castle that holds
// against a few dice whatever the region's balance.
constexpr int kStrongCastle = 505;
constexpr int kSeed = 20240515;
constexpr int kRedDaimyo = 4041;  // rank 5, red
constexpr int kBlueA = 4042;      // rank 2, blue
constexpr int kBlueB = 4046;      // rank 2, blue

class SiegeScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    world.StartCampaign(kHome);
    for (int id = 100; id <= 1200; id += 100) Scene().Record().AddTutorialHistoryList(id);
    Scene().Record().SetBattleSeed(kSeed);
    world.OpenMap();
    AttackPanel::openers.roster = [this](eng::Node&) { ++rosters; };
    MapPanel::openers.gameOver = [this](eng::Node&) { ++gameOvers; };
  }
  void TearDown() override { eng::Time::SetTimeScale(1); }

  GameScene& Scene() { return world.Scene(); }
  const BushoDataItem& Busho(int id) { return *Scene().Data().GetBushoDataItem(id); }

  // The siege of the target, up to the roster of the first dispatch.
  AttackPanel& OpenSiege(int shiroId = kTarget) {
    bool opened = false;
    AttackPanel* panel = AttackPanel::CreateInstance(&world.Canvas());
    panel->Show(*Scene().Data().GetShiroDataItem(shiroId), [&opened] { opened = true; });
    RunUntil([&opened] { return opened; }, 20);
    EXPECT_TRUE(opened) << "the opening never ended";
    return *AttackPanel::Instance;
  }

  // The go button: the siege counts the warlord, its window plays the turn. Runs
  // until the siege asks for the next warlord or has ended.
  // With `picture`, the screen is photographed once the second die has landed.
  void PlayTurn(int bushoId, const char* picture = nullptr) {
    const int before = rosters;
    AttackPanel::Instance->OnDecideAttacker(Busho(bushoId));
    AttackerPanel::CreateInstance(&world.Canvas())->Show(Busho(bushoId));
    turnDice.clear();
    turnFired = false;
    RunUntil(
        [&] {
          if (AttackerPanel::Instance) {
            if (picture && AttackerPanel::Instance->GetThrownDice().size() == 2 && turnDice.size() < 2) {
              world.Run(1);
              world.Screenshot(picture);
            }
            turnDice = AttackerPanel::Instance->GetThrownDice();
            const auto& card = AttackerPanel::Instance->GetAttackPlan();
            turnFired = card && card->IsDone();
          }
          return !AttackerPanel::Instance && (!AttackPanel::Instance || rosters > before);
        },
        60);
    allDice.insert(allDice.end(), turnDice.begin(), turnDice.end());
  }

  template <class Done>
  void RunUntil(Done done, double seconds) {
    const double end = eng::Time::RealTime() + seconds;
    while (!done() && eng::Time::RealTime() < end) world.Driver().RunFrame();
  }

  std::string Text(const std::string& path) { return world.Driver().ReadText(path).value_or("<none>"); }

  MapWorld world;
  int rosters = 0;
  int gameOvers = 0;
  std::vector<int> turnDice;
  std::vector<int> allDice;
  bool turnFired = false;
};

// As the window drops in, the strength and the morale are still to be counted: their
// numbers stay blank rather than reading 0, and each count starts from 0.
TEST_F(SiegeScreens, TheCountsShowNoNumberBeforeTheyStart) {
  AttackPanel* panel = AttackPanel::CreateInstance(&world.Canvas());
  panel->Show(*Scene().Data().GetShiroDataItem(kTarget));
  world.Run(0.45);  // the window drops in (0.25 s after the backdrop)
  world.Screenshot("siege-opening-early");
  const std::string root = "GameCanvas/AttackPanel/**/";
  EXPECT_EQ(Text(root + "hpText"), "");
  EXPECT_EQ(Text(root + "moraleText"), "");
  world.Run(0.5);  // the strength's count has begun
  EXPECT_NE(Text(root + "hpText"), "");
  EXPECT_EQ(Text(root + "moraleText"), "") << "the morale comes with the leader";
}

TEST_F(SiegeScreens, TheOpeningShowsTheCastleItsLeaderAndTheArmy) {
  AttackPanel& siege = OpenSiege();
  const Siege& rules = siege.GetSiege();
  ASSERT_TRUE(rules.IsFocusedBusho());
  const BushoDataItem& leader = *rules.GetFocusedBusho();
  EXPECT_EQ(leader.Rank, 2) << "an army of five or fewer meets a leader of rank 2";

  const std::string root = "GameCanvas/AttackPanel/**/";
  EXPECT_EQ(Text(root + "shiroNameText"), "吉田城");
  EXPECT_EQ(Text(root + "leaderNameText"), leader.Name);
  EXPECT_TRUE(world.Driver().IsVisible(root + "leaderNameText"));
  EXPECT_TRUE(world.Driver().IsVisible(root + "leaderIcon"));
  EXPECT_EQ(Text(root + "hpText"), std::to_string(rules.GetHp()));
  EXPECT_GT(rules.GetHp(), 0);
  EXPECT_EQ(Text(root + "moraleText"), std::to_string(leader.Rank * 20));
  EXPECT_EQ(Text(root + "moraleMsgText"),
            MoraleLevel::GetLabel(MoraleLevel::GetMoralLevel(leader.Rank * 20)));
  // A beginner is told what to do first; the footer comes with the tip's end.
  EXPECT_FALSE(world.Driver().IsVisible(root + "footerButtonGroup"));
  EXPECT_EQ(Text("GameCanvas/TipsPanel/**/bodyText"), "まずは知将で士気をさげましょう。");
  world.Run(3.5);
  EXPECT_TRUE(world.Driver().IsVisible(root + "footerButtonGroup"));

  ASSERT_NE(MyArmyPanel::Instance, nullptr);
  EXPECT_EQ(Text("GameCanvas/MyArmyPanel/**/komeNumText"), std::to_string(Scene().Record().GetKomeCount()));
  EXPECT_EQ(Text("GameCanvas/MyArmyPanel/**/elapsedDaysText"), "<color=#0000C8>0</color>日");
  EXPECT_EQ(rosters, 1) << "the roster opens once the opening has shown the leader";
  EXPECT_TRUE(Scene().Record().Battle().isUseBattleParrams) << "the battle runs on its snapshot";
  world.Screenshot("AttackPanel");
}

TEST_F(SiegeScreens, ABlueThenARedAttackerHitTheCastleThenTheMorale) {
  AttackPanel& siege = OpenSiege(kStrongCastle);
  const Siege& rules = siege.GetSiege();
  const int hp0 = rules.GetHp(), morale0 = rules.GetMorale(), kome0 = Scene().Record().GetKomeCount();

  PlayTurn(kBlueA);
  ASSERT_NE(AttackPanel::Instance, nullptr) << "one rank-2 warlord does not take the castle";
  ASSERT_EQ(turnDice.size(), 2u) << "one die per star";
  EXPECT_EQ(rules.GetMorale(), morale0) << "blue dice leave the morale alone";
  if (!turnFired) {
    int hp = hp0;
    for (int dice : turnDice)
      hp -= DamageRule::CalcBlueDamage(dice, 0, MoraleLevel::GetMoralLevel(morale0), hp, {});
    EXPECT_EQ(rules.GetHp(), std::max(0, hp));
  } else {
    EXPECT_LT(rules.GetHp(), hp0);
  }
  EXPECT_EQ(Text("GameCanvas/AttackPanel/**/hpText"), std::to_string(rules.GetHp()));
  EXPECT_EQ(Scene().Record().GetKomeCount(), kome0 - 1);
  ASSERT_EQ(rules.GetKobanDeltaDic().count(kBlueA), 1u);
  EXPECT_GE(rules.GetKobanDeltaDic().at(kBlueA), 2);

  const int hp1 = rules.GetHp();
  PlayTurn(kRedDaimyo, "AttackerPanel");
  ASSERT_NE(AttackPanel::Instance, nullptr);
  EXPECT_EQ(turnDice.size(), 5u);
  EXPECT_EQ(rules.GetHp(), hp1) << "red dice leave the strength alone";
  EXPECT_LT(rules.GetMorale(), morale0);
  EXPECT_EQ(Text("GameCanvas/AttackPanel/**/moraleText"), std::to_string(rules.GetMorale()));
  EXPECT_EQ(Scene().Record().GetKomeCount(), kome0 - 2);
  EXPECT_EQ(rules.GetTiredBushoList(), (std::vector<int>{kBlueA, kRedDaimyo}));
  EXPECT_EQ(Text("GameCanvas/MyArmyPanel/**/komeNumText"), std::to_string(kome0 - 2));
}

TEST_F(SiegeScreens, ATakenCastleReturnsToTheMapOwned) {
  Scene().DebugBigDamage = true;
  OpenSiege();
  PlayTurn(kBlueA);
  EXPECT_EQ(AttackPanel::Instance, nullptr);
  world.Run(5);  // the evaluation has played; a tap on its backdrop closes it
  ASSERT_NE(EvalPanel::Instance, nullptr);
  EXPECT_EQ(Text("GameCanvas/EvalPanel/**/titleText"), "吉田城攻略");
  world.Driver().TapAt({375, 40});
  RunUntil([] { return MapMenuPanel::Instance != nullptr; }, 60);
  ASSERT_NE(MapMenuPanel::Instance, nullptr) << "the map's occupation ends on the command menu";
  const auto owned = Scene().Record().GetOwnedShiroIdList();
  EXPECT_NE(std::find(owned.begin(), owned.end(), kTarget), owned.end());
  EXPECT_TRUE(world.Marker(kTarget).IsOwnedLook());
  EXPECT_EQ(MyArmyPanel::Instance, nullptr) << "the army panel has left";
  EXPECT_FALSE(Scene().Record().Battle().isUseBattleParrams);
  EXPECT_EQ(Scene().Record().GetTiredBushoList(), std::vector<int>{kBlueA});
  EXPECT_EQ(gameOvers, 0);
}

TEST_F(SiegeScreens, TheLastRiceLosesTheCampaign) {
  Scene().Record().SetKomeCount(1);
  OpenSiege();
  PlayTurn(kRedDaimyo);
  EXPECT_EQ(AttackPanel::Instance, nullptr);
  RunUntil([this] { return gameOvers > 0; }, 5);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(Scene().Record().GetGameOverReason(), 1);
  EXPECT_EQ(Scene().Record().GetKomeCount(), 0);
}

TEST_F(SiegeScreens, WhenEveryWarlordHasAttackedTheCampaignIsLost) {
  // Tired from the last battle, the two blue warlords throw one die each: 12 at
  // most, never the castle's 20.
  Scene().Record().SetTiredBushoList({kBlueA, kBlueB});
  OpenSiege(kStrongCastle);
  ASSERT_GT(AttackPanel::Instance->GetHp(), 12);
  const auto army = Scene().Record().GetBushoList();
  ASSERT_EQ(army, (std::vector<int>{kRedDaimyo, kBlueA, kBlueB}));
  for (int id : {kBlueA, kBlueB, kRedDaimyo}) {
    ASSERT_NE(AttackPanel::Instance, nullptr) << "the castle held until " << id;
    PlayTurn(id);
    if (id != kBlueB) continue;
    // No blue warlord left and no help to call: the advice to retreat, then three
    // times the speed.
    EXPECT_EQ(Text("GameCanvas/TipsPanel/**/bodyText"),
              "勇将なくして城は落ちませぬ。早々に戦を終えましょう。");
    world.Run(0.6);  // the tip has come up
    world.Screenshot("siege-retreat-tip");
    world.Run(2.9);
    EXPECT_EQ(eng::Time::TimeScale(), 3);
  }
  EXPECT_EQ(AttackPanel::Instance, nullptr);
  RunUntil([this] { return gameOvers > 0; }, 5);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(Scene().Record().GetGameOverReason(), 2);
  EXPECT_GT(Scene().Record().GetKomeCount(), 0) << "rice remained";
}

TEST_F(SiegeScreens, TheFooterAndTheLeadersName) {
  std::vector<std::string> searches;
  AttackPanel::onSearchBushoName = [&searches](const std::string& name) { searches.push_back(name); };
  AttackPanel& siege = OpenSiege();
  world.Run(3.5);
  const std::string root = "GameCanvas/AttackPanel/**/";
  EXPECT_FALSE(world.IsVisible(root + "hengeButton")) << "no region unified yet";

  ASSERT_TRUE(world.Driver().Tap(root + "leaderNameText"));
  world.Run(0.2);
  std::string name = siege.GetFocusedBusho()->Name;
  name.erase(name.find(' '), 1);
  EXPECT_EQ(searches, std::vector<std::string>{name}) << "the name without its blank";

  ASSERT_TRUE(world.Driver().Tap(root + "kenjyoButton"));
  world.Run(1);
  EXPECT_EQ(Scene().Record().GetKomeCount(), Scene().Record().Battle().bpKome)
      << "the offering stays on the map menu";
  EXPECT_FALSE(world.Driver().Exists("GameCanvas/YesNoPanel"));

  ASSERT_TRUE(world.Driver().Tap(root + "helpButton"));
  world.Run(1);
  EXPECT_TRUE(world.IsOpen("HelpPanel")) << "the help of the siege";
}

TEST_F(SiegeScreens, TheHengeTradesTenRiceForTwoNewTechniqueDice) {
  Scene().Record().AddClearedAreaList(1);  // the button comes with the first unified region
  Scene().Record().SetKomeCount(20);
  OpenSiege();
  world.Run(3.5);  // the beginner's tip gives way to the footer
  const std::string henge = "GameCanvas/AttackPanel/**/hengeButton";
  ASSERT_TRUE(world.IsVisible(henge));
  const int kome = Scene().Record().GetKomeCount();
  ASSERT_GE(kome, 10);
  const std::vector<int> before = MyArmyPanel::Instance->Queue().GetDiceNumList();

  ASSERT_TRUE(world.Driver().Tap(henge));
  world.Run(1.5);
  EXPECT_EQ(Text("GameCanvas/YesNoPanel/**/msgText"), "お米を10消費して\n技サイコロを変化させますか？");
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/YesNoPanel/**/yesButton"));
  world.Run(2);
  EXPECT_FALSE(Scene().IsEnabledEventSystem()) << "no taps while the dice change";
  world.Run(2.5);
  EXPECT_TRUE(world.Logged("do henge"));
  EXPECT_EQ(Scene().Record().GetKomeCount(), kome - 10);
  EXPECT_EQ(Text("GameCanvas/MyArmyPanel/**/komeNumText"), std::to_string(kome - 10));
  const auto& after = MyArmyPanel::Instance->Queue().GetDiceNumList();
  EXPECT_EQ(std::vector<int>(after.begin(), after.end() - 2),
            std::vector<int>(before.begin() + 2, before.end()));
  EXPECT_TRUE(Scene().IsEnabledEventSystem()) << "input is back";

  // Short of rice: the rice keeper says so and nothing else happens.
  Scene().Record().Battle().bpKome = 9;
  ASSERT_TRUE(world.Driver().Tap(henge));
  world.Run(1.5);
  EXPECT_EQ(Text("GameCanvas/NoticePanel/**/bodyText"), "お米が足りません");
  EXPECT_EQ(Scene().Record().GetKomeCount(), 9);
  EXPECT_EQ(world.Driver().Exists("GameCanvas/YesNoPanel"), false);
}

TEST_F(SiegeScreens, ARecruitTechniqueAsksTheLeaderAndTheNoticeTellsTheOutcome) {
  constexpr int kHideyoshi = 4028;  // 豊臣 秀吉: red, rank 5, the recruit technique
  Scene().Record().AddBushoList(kHideyoshi);
  Scene().Record().SetBattleSeed(3);  // the throws complete the card and leave the castle standing
  AttackPanel& siege = OpenSiege();
  const BushoDataItem* leader = siege.GetFocusedBusho();
  ASSERT_NE(leader, nullptr);
  const int prob =
      siege.GetSiege().GetHikinukiProb(Busho(kHideyoshi), *Scene().Data().GetAttackPlanDataItem(320));

  siege.Dispatch(Busho(kHideyoshi));
  RunUntil(
      [] {
        return NoticePanel::Instance && NoticePanel::Instance->State() == WindowPanelBase::kState::Shown;
      },
      30);
  ASSERT_NE(NoticePanel::Instance, nullptr) << "the technique fired and its outcome is told";
  EXPECT_EQ(Text("GameCanvas/NoticePanel/**/titleText"), "技成否");
  const std::string outcome = Text("GameCanvas/NoticePanel/**/bodyText");
  const bool isSuccess = outcome == "<color=#C80000>引抜</color>成功！！";
  EXPECT_TRUE(isSuccess || outcome == "<color=#C80000>引抜</color>失敗...") << outcome;
  EXPECT_EQ(Text("GameCanvas/AttackerPanel/**/descriptionText"), "引抜成功率" + std::to_string(prob) + "%");
  EXPECT_TRUE(world.IsVisible("GameCanvas/AttackerPanel/**/attackPlanPop"));
  world.Screenshot("AttackerPanelTechnique");

  world.Driver().TapAt({375, 40});
  RunUntil([] { return !AttackerPanel::Instance; }, 30);
  EXPECT_FALSE(siege.IsFocusedBusho()) << "either way the leader leaves";
  EXPECT_EQ(siege.GetSiege().ContainsWillJoinBushoList(leader->Id), isSuccess);
  EXPECT_EQ(siege.GetSiege().GetKobanDeltaDic().at(kHideyoshi) >= 7, true)
      << "2 for the attack, 5 for the technique";
  EXPECT_EQ(Text("GameCanvas/AttackPanel/**/leaderMsgText"), "---");
}

// The battle draws only in its sequence, never by the frame: at any speed the
// same seed throws the same dice and leaves the same castle.
class SiegeReplay : public SiegeScreens, public ::testing::WithParamInterface<float> {};

TEST_P(SiegeReplay, TheSameSeedThrowsTheSameDiceAtEverySpeed) {
  static std::optional<std::vector<int>> first;
  eng::Time::SetTimeScale(GetParam());
  AttackPanel& siege = OpenSiege(kStrongCastle);
  for (int id : {kBlueA, kRedDaimyo}) {
    ASSERT_NE(AttackPanel::Instance, nullptr);
    PlayTurn(id);
  }
  std::vector<int> seen = allDice;
  seen.push_back(siege.GetSiege().GetHp());
  seen.push_back(siege.GetSiege().GetMorale());
  seen.push_back(siege.GetSiege().GetElapsedDaysSum());
  for (int v : MyArmyPanel::Instance->Queue().GetDiceNumList()) seen.push_back(v);
  if (!first) first = seen;
  EXPECT_EQ(seen, *first) << "time scale " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SiegeReplay, ::testing::Values(1.0f, 2.0f, 3.0f));

}  // namespace
