// History: the campaign begins in 1560. tools/content/busho.tsv keeps every
// warlord's birth and death years; every warlord was alive in 1560 or born later,
// the warlords a starting castle gives were grown (at least 15) and alive in 1560,
// and a castle's first starting warlord, who names the army's house, belongs to the
// house castles.tsv says held the castle then.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "ContentFiles.h"

namespace {

constexpr int kCampaignYear = 1560;
constexpr int kGrownAge = 15;
constexpr int kLongestLife = 100;

// "1534" or "c1534" (about 1534); "?" when not known.
struct Year {
  std::optional<int> value;
  bool valid = false;
};

Year ParseYear(const std::string& text) {
  if (text == "?") return {std::nullopt, true};
  const std::string digits = !text.empty() && text[0] == 'c' ? text.substr(1) : text;
  if (digits.size() != 4 || digits.find_first_not_of("0123456789") != std::string::npos) return {};
  return {std::stoi(digits), true};
}

struct Row {
  int id = 0, shiroId = 0, start = 0;
  std::string name;
  Year born, died;
};

std::vector<std::vector<std::string>> Table(const char* name) {
  std::vector<std::vector<std::string>> rows;
  const auto text = ContentFiles::ReadText(ContentFiles::SourceDir() / "tools/content" / name);
  for (const auto& line : SplitText(text, '\n'))
    if (!line.empty() && line[0] != '#') rows.push_back(SplitText(line, '\t'));
  return rows;
}

std::vector<Row> Warlords() {
  std::vector<Row> rows;
  for (const auto& f : Table("busho.tsv")) {
    if (f.size() != 13) {
      ADD_FAILURE() << "busho.tsv: a row of " << f.size() << " fields: " << (f.empty() ? "" : f[0]);
      continue;
    }
    rows.push_back(
        {std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[6]), f[2], ParseYear(f[11]), ParseYear(f[12])});
  }
  return rows;
}

TEST(HistoryContent, EveryWarlordHasYearsAndLivedInTheCampaignOrLater) {
  const auto rows = Warlords();
  ASSERT_EQ(rows.size(), ContentFiles::Get().Data().bushoData().Items.size());
  for (const Row& w : rows) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(w.born.valid && w.died.valid) << "Born and Died are years, c<year> or ?";
    ASSERT_TRUE(w.born.value || w.died.value) << "at least one year is known";
    if (w.died.value) {
      EXPECT_GE(*w.died.value, kCampaignYear) << "died before the campaign begins";
    }
    if (w.born.value && w.died.value) {
      EXPECT_LT(*w.born.value, *w.died.value);
      EXPECT_LE(*w.died.value - *w.born.value, kLongestLife);
    }
  }
}

TEST(HistoryContent, StartingWarlordsWereGrownAndAliveInTheCampaignsFirstYear) {
  for (const Row& w : Warlords()) {
    if (w.start <= 0) continue;
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(w.born.value && w.died.value) << "a starting warlord's years must be known";
    EXPECT_LE(*w.born.value, kCampaignYear - kGrownAge) << "a child in " << kCampaignYear;
    EXPECT_GE(*w.died.value, kCampaignYear);
  }
}

TEST(HistoryContent, TheFirstStartingWarlordBelongsToTheHouseThatHeldTheCastle) {
  std::map<int, std::string> houses;
  for (const auto& f : Table("castles.tsv"))
    if (f.size() == 9) houses[std::stoi(f[0])] = f[8];
  std::map<int, std::string> firstStarter;
  for (const Row& w : Warlords())
    if (w.start > 0 && !firstStarter.count(w.shiroId)) firstStarter[w.shiroId] = w.name;
  for (const auto& castle : ContentFiles::Get().Data().shiroData().Items) {
    SCOPED_TRACE(castle.Name);
    ASSERT_TRUE(houses.count(castle.Id) && firstStarter.count(castle.Id));
    const std::string& name = firstStarter[castle.Id];
    const std::string family = name.substr(0, name.find(' '));
    EXPECT_NE(houses[castle.Id].find(family), std::string::npos)
        << name << " leads the army, but " << houses[castle.Id] << " held the castle";
  }
}

}  // namespace
