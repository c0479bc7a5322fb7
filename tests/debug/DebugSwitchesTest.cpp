// The developer switches set in the menu and seen in a siege: one blue warlord's
// turn against the same castle with the same battle seed, with the switches off
// and on. On: the dice hit ten times as hard and the coins are five times as many.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DebugWorld.h"
#include "battle/AttackPanel.h"
#include "battle/AttackerPanel.h"
#include "data/MasterData.h"
#include "rules/siege/Siege.h"

namespace {

constexpr int kHome = 404;
constexpr int kTarget = 505;  // 石山本願寺, the strongest castle: one blue turn never takes it
constexpr int kBlue = 4042;
constexpr int kSeed = 20240515;

struct Turn {
  int hpBefore = 0;
  int hpAfter = 0;  // 0 when the castle fell
  int koban = 0;
};

class DebugSwitches : public DebugWorld {
 protected:
  void TearDown() override { AttackPanel::openers = {}; }

  // The siege of the target up to its roster, then the blue warlord's turn.
  Turn PlayBlueTurn() {
    for (int id = 100; id <= 1200; id += 100) Scene().Record().AddTutorialHistoryList(id);
    Scene().Record().SetBattleSeed(kSeed);
    int rosters = 0;
    AttackPanel::openers.roster = [&rosters](eng::Node&) { ++rosters; };
    AttackPanel* siege = AttackPanel::Open(*Scene().Data().GetShiroDataItem(kTarget));
    RunUntil([&] { return rosters > 0; }, 20);
    Turn turn;
    const int kobanBefore = Scene().Koban().GetKoban(kBlue);
    turn.hpBefore = siege->GetSiege().GetHp();
    const BushoDataItem& blue = *Scene().Data().GetBushoDataItem(kBlue);
    siege->OnDecideAttacker(blue);
    AttackerPanel::CreateInstance(&world.Canvas())->Show(blue);
    // Five times the coins may lift the warlord a level: its window waits for a tap.
    RunUntil(
        [&] {
          if (Driver().Exists("GameCanvas/BushoLevelUpPanel")) world.TapBackdrop();
          return !AttackerPanel::Instance && (!AttackPanel::Instance || rosters > 1);
        },
        60);
    if (AttackPanel::Instance) {
      turn.hpAfter = AttackPanel::Instance->GetSiege().GetHp();
      turn.koban = AttackPanel::Instance->GetSiege().GetKobanDeltaDic().at(kBlue);
      AttackPanel::Instance->GetNode().Destroy();
    } else {
      turn.koban = Scene().Koban().GetKoban(kBlue) - kobanBefore;  // the fall paid the siege's coins
    }
    world.Run(0.5);
    return turn;
  }

  template <class Done>
  void RunUntil(Done done, double seconds) {
    const double end = eng::Time::RealTime() + seconds;
    while (!done() && eng::Time::RealTime() < end) Driver().RunFrame();
  }
};

TEST_F(DebugSwitches, DamageAndCoinsSwitchedOnInTheMenuMultiplyASiegeTurn) {
  world.StartCampaign(kHome);
  const Turn plain = PlayBlueTurn();
  ASSERT_GT(plain.hpBefore, plain.hpAfter) << "blue dice wear the castle down";
  ASSERT_GT(plain.hpAfter, 0);

  OpenMenu();
  Ok(Driver().Tap(Control("bigDamageToggle")));
  Ok(Driver().Tap(Control("bigKobanToggle")));
  Press("closeButton");
  // The same battle again from the same seed: the same dice, ten times the damage.
  Scene().Record().SetBattleRepeatCount(0);
  const int hpBefore = plain.hpBefore;
  const int damage = plain.hpBefore - plain.hpAfter;
  world.StartCampaign(kHome);
  const Turn strong = PlayBlueTurn();
  EXPECT_EQ(strong.hpBefore, hpBefore);
  EXPECT_EQ(strong.hpAfter, std::max(0, strong.hpBefore - damage * 10));
  // Coins: 2, +5 a technique, +5 the taking blow or +4 a change of morale level; ×5.
  const std::set<int> plainCoins = {2, 6, 7, 11, 12};
  EXPECT_TRUE(plainCoins.count(plain.koban)) << plain.koban;
  EXPECT_EQ(strong.koban % 5, 0) << strong.koban;
  EXPECT_TRUE(plainCoins.count(strong.koban / 5)) << strong.koban;
}

}  // namespace
