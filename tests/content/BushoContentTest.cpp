// Warlords: the rules look warlords up by id and name, build starting armies and
// defending leaders from each castle's warlords, and derive each one's technique.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ContentFiles.h"

namespace {

const std::vector<BushoDataItem>& Warlords() { return ContentFiles::Get().Data().bushoData().Items; }

TEST(BushoContent, IdsAndNamesAreUnique) {
  std::set<int> ids;
  std::set<std::string> names;
  for (const auto& busho : Warlords()) {
    EXPECT_TRUE(ids.insert(busho.Id).second) << "warlord id twice: " << busho.Id;
    EXPECT_TRUE(names.insert(busho.Name).second) << "warlord name twice: " << busho.Name;
  }
}

// "family given": the clear screen shows "{0}家" with the part before the space, and
// a web search removes the blanks, so there is exactly one ASCII space.
TEST(BushoContent, NamesAreFamilyAndGivenSplitByOneSpace) {
  for (const auto& busho : Warlords()) {
    SCOPED_TRACE(busho.Name);
    EXPECT_TRUE(Utf8::IsValid(busho.Name));
    const auto parts = SplitText(busho.Name, ' ');
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_FALSE(parts[0].empty());
    EXPECT_FALSE(parts[1].empty());
    EXPECT_EQ(busho.Name.find("\u3000"), std::string::npos) << "a full-width space";
    EXPECT_EQ(busho.GetFamilyName(), parts[0]);
  }
}

TEST(BushoContent, FieldsAreInTheirRanges) {
  for (const auto& busho : Warlords()) {
    SCOPED_TRACE(busho.Name);
    EXPECT_NE(ContentFiles::Get().Castle(busho.ShiroId), nullptr) << "no castle " << busho.ShiroId;
    EXPECT_TRUE(busho.Icon == 0 || busho.Icon == 1);
    EXPECT_TRUE(busho.Gender == 0 || busho.Gender == 1);
    EXPECT_GE(busho.Rank, 1);
    EXPECT_LE(busho.Rank, 5);
    EXPECT_GE(busho.Start, 0);
    ASSERT_FALSE(busho.Params.empty()) << "the die roll reads Params[0]";
    EXPECT_GE(busho.Params[0], 0);
    EXPECT_FALSE(busho.AttackPlanName.empty());
    EXPECT_EQ(busho.AttackPlanName.find('+'), std::string::npos) << "'+' marks levels";
  }
}

// A starting castle gives the army its Start warlords; the first siege needs a blue
// warlord, since only blue dice lower the castle's strength. The defending leader of
// a small army has rank 2, drawn from the castle's own warlords.
TEST(BushoContent, EveryCastleHasWarlordsARank2AndABlueStartingWarlord) {
  for (const auto& castle : ContentFiles::Get().Data().shiroData().Items) {
    SCOPED_TRACE(castle.Name);
    const auto warlords = ContentFiles::Get().WarlordsOf(castle.Id);
    EXPECT_GE(warlords.size(), 3u);
    EXPECT_LE(warlords.size(), 8u);
    bool rank2 = false, starter = false, blueStarter = false;
    for (const auto* busho : warlords) {
      rank2 |= busho->Rank == 2;
      starter |= busho->Start > 0;
      blueStarter |= busho->Start > 0 && busho->IsBlue();
    }
    EXPECT_TRUE(rank2) << "no rank-2 warlord";
    EXPECT_TRUE(starter) << "no starting warlord";
    EXPECT_TRUE(blueStarter) << "no blue starting warlord";
  }
}

TEST(BushoContent, EveryRegionHasBlueAndRedWarlords) {
  std::map<int, std::set<int>> typesByRegion;
  for (const auto& busho : Warlords())
    if (const auto* castle = ContentFiles::Get().Castle(busho.ShiroId))
      typesByRegion[castle->AreaId].insert(busho.Icon);
  for (int area = 1; area <= 8; ++area)
    EXPECT_EQ(typesByRegion[area], (std::set<int>{0, 1})) << "region " << area;
}

TEST(BushoContent, RanksSpreadWithFewFiveStarsAndSomeStrongAndWomenWarlords) {
  std::map<int, size_t> byRank;
  size_t strong = 0, women = 0;
  for (const auto& busho : Warlords()) {
    ++byRank[busho.Rank];
    strong += busho.Params[0] >= 150;
    women += busho.Gender == 1;
  }
  for (int rank = 1; rank <= 5; ++rank) EXPECT_GT(byRank[rank], 0u) << "rank " << rank;
  EXPECT_LE(byRank[5] * 20, Warlords().size()) << "rank 5 is for a few great lords";
  EXPECT_GT(byRank[2], byRank[4]);
  EXPECT_GT(strong, 0u);
  EXPECT_LT(strong * 10, Warlords().size()) << "a third die roll is for a few";
  EXPECT_GT(women, 0u);
}

TEST(BushoContent, EveryWarlordsTechniqueExistsAndMatchesItsType) {
  std::set<int> categories;
  for (const auto& busho : Warlords()) {
    SCOPED_TRACE(busho.Name);
    const int planId = busho.GetAttackPlanId();
    const auto* plan = ContentFiles::Get().Data().GetAttackPlanDataItem(planId);
    ASSERT_NE(plan, nullptr) << "no technique " << planId;
    EXPECT_EQ(plan->IsBluePlan(), busho.IsBlue()) << "technique " << planId << " is of the other type";
    categories.insert(plan->GetCategory());
  }
  using P = AttackPlanDataItem;
  EXPECT_EQ(categories,
            (std::set<int>{P::FUSA, P::KYOKO, P::CHOHATSU, P::HOBAKU, P::RYUGEN, P::RIKAN, P::HIKINUKI}));
}

}  // namespace
