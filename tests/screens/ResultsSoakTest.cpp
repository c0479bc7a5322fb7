// Twenty campaigns in a row on one save, by taps: every other one a region
// unified (the developer's big-damage switch keeps its sieges short), the others
// given up with the rice offered to the court. After them the save opens, the play
// count has risen by twenty, the region's records are sorted best first, and the
// title holds as many nodes, routines and tweens as it did before the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/TweenManager.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"
#include "lib/SaveData.h"
#include "support/TestPlayer.h"
#include "support/TestWorld.h"

namespace {

constexpr int kShikoku = 7;
constexpr int kOko = 705;
constexpr int kCampaigns = 20;

struct Census {
  size_t nodes = 0, routines = 0, tweens = 0;
  bool operator==(const Census&) const = default;
};

void PrintTo(const Census& c, std::ostream* os) {
  *os << c.nodes << " nodes, " << c.routines << " routines, " << c.tweens << " tweens";
}

class ResultsSoak : public ::testing::Test {
 protected:
  // What lives at the title once it has settled: no notice, its menu in place.
  // The templates read so far are kept as nodes of their own; the cache is
  // emptied first, so the count is of what the game itself holds.
  Census TitleCensus() {
    EXPECT_TRUE(player.RunUntil([this] { return player.AtTitle() && !NoticePanel::Instance; }, 30));
    world.Run(4);
    EXPECT_TRUE(player.RunUntil([] { return !NoticePanel::Instance; }, 10));
    world.Run(2);
    eng::LayoutTemplate::ClearCache();
    return {eng::Node::LiveCount(), eng::Scheduler::Instance().Count(),
            eng::TweenManager::Instance().Count()};
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().Launched().Build();
  TestPlayer player{world};
};

TEST_F(ResultsSoak, TwentyCampaignsInARowLeaveAWholeSaveAndNothingBehind) {
  player.AgreeTerms();
  ASSERT_FALSE(HasFatalFailure());
  // The first campaign is unified, so that the offering is on the menu after it.
  const Census before = TitleCensus();
  const int playCount = world.Scene().Record().GetPlayCount();
  for (int campaign = 0; campaign < kCampaigns; ++campaign) {
    SCOPED_TRACE("campaign " + std::to_string(campaign));
    player.StartCampaign(kShikoku, kOko);
    ASSERT_FALSE(HasFatalFailure());
    if (campaign % 2 == 0) {
      world.Scene().DebugBigDamage = true;
      player.blueFirst = true;
      ASSERT_EQ(player.PlayCampaign(), TestPlayer::End::Clear);
      player.LeaveClear();
    } else {
      player.OfferRice();
      ASSERT_FALSE(HasFatalFailure());
      player.LeaveGameOver();
    }
    ASSERT_FALSE(HasFatalFailure());
  }
  const Census after = TitleCensus();
  EXPECT_EQ(after, before) << "the title holds what it held before the first campaign";

  world.Restart();
  ASSERT_FALSE(SaveData::IsLoadError());
  GameScene& scene = world.Scene();
  EXPECT_EQ(scene.Record().GetPlayCount(), playCount + kCampaigns);
  EXPECT_EQ(scene.Record().GetRetireCount(), kCampaigns / 2) << "one retirement per offering";
  const auto records = scene.GetElapsedDaysRankingList(kShikoku, 0);
  ASSERT_EQ(records.size(), static_cast<size_t>(kCampaigns / 2));
  for (size_t i = 1; i < records.size(); ++i)
    EXPECT_LE(std::stoi(records[i - 1]), std::stoi(records[i])) << records[i - 1] << " before " << records[i];
  EXPECT_EQ(scene.Record().GetClearedAreaList(), std::vector<int>{kShikoku});
  EXPECT_TRUE(scene.Record().IsNewGame());
}

}  // namespace
