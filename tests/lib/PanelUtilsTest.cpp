// The random ranking name: one word from each list, drawn from the shared generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "lib/Utils.h"

namespace {

TEST(PanelUtilsTest, ARandomNameTakesOneWordOfEachListAndASeedRepeatsIt) {
  const std::vector<std::string> a = {"新米", "名無し", "駆け出し", "修行中", "流浪"};
  const std::vector<std::string> c = {"足軽", "侍大将", "浪人", "民", "大名", "勇将", "知将", "家臣", "武士"};
  std::set<std::string> seen;
  eng::Random::Shared().Seed(7);
  for (int i = 0; i < 400; ++i) seen.insert(Utils::CreateRandomSengokuName());
  // The lists make 5 * 9 = 45 pairs, so 400 draws leave ample room for each to come up, and the
  // fixed seed gives the same draws in every run.
  EXPECT_EQ(seen.size(), a.size() * c.size()) << "every pair turns up";
  for (const std::string& name : seen) {
    const size_t no = name.find("の");
    ASSERT_NE(no, std::string::npos) << name;
    EXPECT_NE(std::find(a.begin(), a.end(), name.substr(0, no)), a.end()) << name;
    // の takes three bytes in UTF-8, so the last word starts at no + 3. Searching for the first の
    // is enough because no word in a contains one.
    EXPECT_NE(std::find(c.begin(), c.end(), name.substr(no + 3)), c.end()) << name;
  }
  eng::Random::Shared().Seed(42);
  const std::string first = Utils::CreateRandomSengokuName();
  eng::Random::Shared().Seed(42);
  EXPECT_EQ(Utils::CreateRandomSengokuName(), first);
}

TEST(PanelUtilsTest, GivenListsAreUsedAndAnEmptyListGivesNoWord) {
  EXPECT_EQ(Utils::CreateRandomSengokuName({"赤"}, {"の"}, {"鬼"}), "赤の鬼");
  EXPECT_EQ(Utils::CreateRandomSengokuName({"赤"}, {}, {"鬼"}), "赤鬼");
  EXPECT_EQ(Utils::CreateRandomSengokuName({}, {}, {}), "");
}

TEST(PanelUtilsTest, BlanksPlainAndIdeographicAreRemoved) {
  EXPECT_EQ(Utils::RemoveBlanks("織田 信長"), "織田信長");
  // The ideographic space is three bytes in UTF-8 and has to go whole, at the start and in the
  // middle, along with the plain space at the end.
  EXPECT_EQ(Utils::RemoveBlanks("\u3000濃\u3000姫 "), "濃姫");
  EXPECT_EQ(Utils::RemoveBlanks("義姫"), "義姫");
  EXPECT_EQ(Utils::RemoveBlanks(""), "");
}

}  // namespace
