// The simulator's table, from campaign records made by hand.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "rules/simulation/SimulationTable.h"

namespace {

// Checks how hand-made campaign records are summed up: a spread's quartiles from unsorted values,
// then per region the first clears and the clear rate by play count.
TEST(SimulationTableTest, SpreadsAndFirstClearsComeFromTheRecords) {
  EXPECT_EQ(Spread::Of({}).count, 0);
  const Spread s = Spread::Of({9, 1, 5, 3, 7});
  EXPECT_EQ(std::vector<int>({s.min, s.p25, s.median, s.p75, s.max}), (std::vector<int>{1, 3, 5, 7, 9}));
  std::vector<CampaignRecord> records;
  // Player 0 clears at plays 2 and 3, but only play 2 counts as his first clear. At play 3 one of
  // two tries succeeds.
  for (auto [player, count, cleared] :
       {std::tuple{0, 1, false}, {0, 2, true}, {0, 3, true}, {1, 1, false}, {1, 2, false}, {1, 3, false}}) {
    CampaignRecord r;
    r.region = 2;
    r.player = player;
    r.playCount = count;
    r.cleared = cleared;
    records.push_back(r);
  }
  const SimulationTable t = SimulationTable::Of(2, records, {});
  EXPECT_EQ(t.players, 2);
  EXPECT_EQ(t.firstClear.count, 1);
  EXPECT_EQ(t.firstClear.median, 2);
  EXPECT_EQ(t.neverCleared, 1);
  EXPECT_EQ(t.clearByPlayCount.at(3).hits, 1);
  EXPECT_EQ(t.clearByPlayCount.at(3).tries, 2);
}

}  // namespace
