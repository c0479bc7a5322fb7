// Techniques and items: every id the rules name exists, and every text the game
// formats holds the placeholder it is formatted with.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ContentFiles.h"

namespace {

using P = AttackPlanDataItem;

// Placeholders "{n}" in a text.
std::vector<std::string> Placeholders(const std::string& text) {
  std::vector<std::string> found;
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    found.push_back(text.substr(open, close == std::string::npos ? std::string::npos : close - open + 1));
  }
  return found;
}

TEST(TechniqueContent, EveryTechniqueIdExistsOnceWithThreeLevels) {
  const std::vector<int> ids = {P::FUSA_A,   P::FUSA_B,     P::KYOKO_A,   P::KYOKO_B,  P::KYOKO_C,
                                P::KYOKO_D,  P::CHOHATSU_A, P::HOBAKU_A,  P::RYUGEN_A, P::RYUGEN_B,
                                P::RYUGEN_C, P::RIKAN_A,    P::HIKINUKI_A};
  const auto& plans = ContentFiles::Get().Data().attackPlanData().Items;
  EXPECT_EQ(plans.size(), ids.size());
  std::set<std::string> names;
  for (int id : ids) {
    SCOPED_TRACE(id);
    ASSERT_EQ(std::count_if(plans.begin(), plans.end(), [&](const P& p) { return p.Id == id; }), 1);
    const auto& plan = *ContentFiles::Get().Data().GetAttackPlanDataItem(id);
    EXPECT_FALSE(plan.Name.empty());
    EXPECT_TRUE(names.insert(plan.Name).second) << plan.Name;
    EXPECT_GE(plan.NbDice, 1);
    EXPECT_LE(plan.NbDice, P::kMaxDice);
    ASSERT_EQ(plan.Params.size(), 3u) << "one value per level 0, 1, 2";
    EXPECT_TRUE(std::is_sorted(plan.Params.begin(), plan.Params.end()))
        << "a level never weakens a technique";
    EXPECT_GE(plan.Params[0], 0);
  }
}

// The banner and the description window format Description with Params[level] as
// {0}; capture and recruit are never formatted: the banner shows the first word and
// the chance ("捕縛成功率" + "85%"), the window the whole text and then the chance.
TEST(TechniqueContent, DescriptionsHoldThePlaceholdersTheyAreFormattedWith) {
  for (const auto& plan : ContentFiles::Get().Data().attackPlanData().Items) {
    SCOPED_TRACE(plan.Name);
    const auto placeholders = Placeholders(plan.Description);
    if (plan.EqualsCategoryHobakuOrHikinuki()) {
      EXPECT_TRUE(placeholders.empty());
      const size_t blank = plan.Description.find(' ');
      ASSERT_NE(blank, std::string::npos) << "the banner shows the text up to the first blank";
      EXPECT_GT(blank, 0u);
      EXPECT_GT(plan.Description.size(), blank + 1);
      continue;
    }
    for (const auto& p : placeholders) EXPECT_EQ(p, "{0}");
    const int category = plan.GetCategory();
    if (category == P::FUSA || category == P::KYOKO || category == P::RYUGEN) {
      EXPECT_EQ(placeholders.size(), 1u) << "the per-level value is shown as {0}";
    }
  }
}

TEST(ItemContent, TheFourItemsExistWithTheirNamesAndValues) {
  struct Expected {
    int id;
    const char* name;
    bool hasValue;  // Params[0] is read
  };
  const Expected items[] = {
      {100, "お米券", true}, {110, "小判券", true}, {120, "時短試用券", false}, {130, "委任試用券", false}};
  for (const auto& e : items) {
    SCOPED_TRACE(e.id);
    const auto* item = ContentFiles::Get().Data().GetItemData(e.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name, e.name);
    EXPECT_FALSE(item->Description.empty());
    EXPECT_TRUE(Placeholders(item->Description).empty());
    if (e.hasValue) {
      ASSERT_FALSE(item->Params.empty());
      EXPECT_GT(item->Params[0], 0);
      EXPECT_NE(item->Description.find(std::to_string(item->Params[0])), std::string::npos)
          << "the description tells what one ticket gives";
    }
  }
}

}  // namespace
