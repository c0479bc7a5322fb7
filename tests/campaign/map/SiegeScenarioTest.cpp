// A campaign played by taps from the command menu: the attack, the roster's go
// buttons for a red and then a blue warlord, the castle taken, the newcomers, the
// command menu again and the second siege.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MapWorld.h"
#include "battle/AttackPanel.h"
#include "battle/AttackerPanel.h"
#include "battle/BushoListPanel.h"
#include "battle/BushoTableViewCell.h"
#include "campaign/GameScene.h"
#include "campaign/map/MapMenuPanel.h"
#include "data/ShiroDataItem.h"
#include "engine/core/Time.h"
#include "progress/ProgressRecord.h"
#include "screens/eval/EvalPanel.h"

namespace {

constexpr int kRedDaimyo = 4041;  // rank 5, red, the RYUGEN technique
constexpr int kBlue = 4042;       // rank 2, blue

class SiegeScenario : public ::testing::Test {
 protected:
  // Tutorial ids 100, 200 and so on up to 1200 go into the history before the map opens. Each test
  // then starts on the command menu of a campaign from castle 404.
  void SetUp() override {
    world.StartCampaign(404);
    for (int id = 100; id <= 1200; id += 100) world.Scene().AddTutorialHistoryList(id);
    world.OpenMap();
    world.OpenMenu();
  }

  // Runs frames until the condition holds or the given seconds of RealTime have passed. The
  // condition is asked once more at the end, so one that comes true on the last frame still
  // counts.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    const double end = eng::Time::RealTime() + seconds;
    while (!done() && eng::Time::RealTime() < end) world.Driver().RunFrame();
    return done();
  }
  // A closing list still has its instance and its buttons, so it does not count as open; the
  // warlord's own button must exist too.
  bool RosterOpen(int bushoId) {
    return BushoListPanel::Instance && !BushoListPanel::Instance->IsClosing() &&
           world.Driver().Exists(GoButton(bushoId));
  }
  static std::string GoButton(int bushoId) {
    return "GameCanvas/BushoListPanel/**/" + BushoTableViewCell::NodeName(bushoId) + "/**/goButton";
  }
  // Sends one warlord out through the roster and returns once the attacker's window exists. A
  // failed ASSERT leaves only this helper, and the calling test carries on.
  void Go(int bushoId) {
    // The roster can be up while input is still switched off, and a tap would then be lost, so
    // both are awaited.
    ASSERT_TRUE(RunUntil([&] { return RosterOpen(bushoId) && world.Scene().IsEnabledEventSystem(); }, 30))
        << "no roster";
    world.Run(0.5);  // the list settles
    const auto tapped = world.Driver().Tap(GoButton(bushoId));
    ASSERT_TRUE(tapped) << tapped.message;
    ASSERT_TRUE(RunUntil([] { return AttackerPanel::Instance != nullptr; }, 5)) << "no attacker's window";
  }

  MapWorld world;
};

TEST_F(SiegeScenario, AttackDispatchTakeTheCastleAndAttackAgain) {
  world.Scene().DebugBigDamage = true;  // one red and one blue warlord take the castle
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/MapMenuPanel/**/attackButton"));
  ASSERT_TRUE(RunUntil([] { return AttackPanel::Instance != nullptr; }, 10)) << "the war opens the siege";

  Go(kRedDaimyo);
  // Stops in the middle of the turn for the picture: the technique card is there and at least two
  // dice have been thrown. A window that is not there yet counts as not ready.
  ASSERT_TRUE(RunUntil(
      [] {
        const auto* turn = AttackerPanel::Instance;
        return turn && turn->GetAttackPlan() && turn->GetThrownDice().size() >= 2;
      },
      20));
  world.Screenshot("AttackerPanel");
  ASSERT_TRUE(RunUntil([] { return !AttackerPanel::Instance; }, 30));
  // The siege panel must still be open here: the red attack empties the morale but does not take
  // the castle.
  EXPECT_EQ(AttackPanel::Instance->GetSiege().GetMorale(), 0) << "ten times the dice: the morale is gone";

  Go(kBlue);
  // The attacker's window also closes between turns, so only both panels being gone means that the
  // siege is over.
  ASSERT_TRUE(RunUntil([] { return !AttackerPanel::Instance && !AttackPanel::Instance; }, 30));
  auto owned = world.Scene().GetOwnedShiroIdList();
  EXPECT_NE(std::find(owned.begin(), owned.end(), 405), owned.end()) << "吉田城 is taken";

  // The evaluation, tapped away once it has played, the newcomers, then the menu.
  world.Run(5);
  ASSERT_NE(EvalPanel::Instance, nullptr);
  EXPECT_EQ(world.Driver().ReadText("GameCanvas/EvalPanel/**/titleText"), "吉田城攻略");
  world.Driver().TapAt({375, 40});
  ASSERT_TRUE(RunUntil([] { return MapMenuPanel::Instance != nullptr; }, 60));
  // The campaign from 404 starts with three warlords, so a fourth means that someone joined.
  EXPECT_GT(world.Scene().GetBushoList().size(), 3u) << "a warlord of the region entered service";

  world.Run(1);
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/MapMenuPanel/**/attackButton"));
  // The panel can exist before it has been given its castle, so the wait covers GetShiro() as well
  // and the Id can be read below.
  ASSERT_TRUE(
      RunUntil([] { return AttackPanel::Instance && AttackPanel::Instance->GetSiege().GetShiro(); }, 10));
  const int second = AttackPanel::Instance->GetSiege().GetShiro()->Id;
  EXPECT_NE(second, 405);
  // Read again, because the earlier list is a copy. The second target must be neither the castle
  // just taken nor any other owned one.
  owned = world.Scene().GetOwnedShiroIdList();
  EXPECT_EQ(std::find(owned.begin(), owned.end(), second), owned.end());
  // The blue warlord who fought in the first siege has to be on offer again.
  EXPECT_TRUE(RunUntil([this] { return RosterOpen(kBlue); }, 30)) << "the second siege asks for a warlord";
}

}  // namespace
