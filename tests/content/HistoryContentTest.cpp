// History: the campaign begins in January 1560. tools/content/busho.tsv keeps every
// warlord's birth and death years; every warlord was alive in 1560 or born later,
// the warlords a starting castle gives were grown (at least 15) and alive in 1560,
// and the warlord who leads a new player's army from a castle, whose family name is
// shown as the army's house, held the castle then for the house castles.tsv names,
// under the house's name of that day.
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
  std::string formerName;  // the name of the 1560s when `name` came later; empty if none
};

std::string FamilyOf(const std::string& name) { return name.substr(0, name.find(' ')); }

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
    if (f.size() != 14) {
      ADD_FAILURE() << "busho.tsv: a row of " << f.size() << " fields: " << (f.empty() ? "" : f[0]);
      continue;
    }
    rows.push_back({std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[6]), f[2], ParseYear(f[11]),
                    ParseYear(f[12]), f[13] == "-" ? "" : f[13]});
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

// The castle's holder of January 1560 leads a new player's army; the map's date bar shows
// his family name as the house ("{0}家"), so that is the name his house bore then. The
// army is led by the richest of its starting warlords, on equal coins the smallest id,
// so on a new save the holder is the starting warlord with the smallest id.
TEST(HistoryContent, TheFirstStartingWarlordHeldTheCastleForItsHouseIn1560) {
  // Houses named after 1560 by men who held castles then under another name.
  const std::map<std::string, std::string> kLaterHouses = {{"徳川", "松平 元康 took it in 1566"},
                                                           {"上杉", "長尾 景虎 took it in 1561"},
                                                           {"豊臣", "from 1586"},
                                                           {"羽柴", "from 1573"},
                                                           {"津軽", "大浦 為信 took it in 1590"}};
  std::map<int, std::string> houses;
  for (const auto& f : Table("castles.tsv"))
    if (f.size() == 9) houses[std::stoi(f[0])] = f[8];
  std::map<int, Row> holders;
  for (const Row& w : Warlords())
    if (w.start > 0 && (!holders.count(w.shiroId) || w.id < holders[w.shiroId].id)) holders[w.shiroId] = w;
  for (const auto& castle : ContentFiles::Get().Data().shiroData().Items) {
    SCOPED_TRACE(castle.Name);
    ASSERT_TRUE(houses.count(castle.Id) && holders.count(castle.Id));
    const Row& holder = holders[castle.Id];
    const std::string family = FamilyOf(holder.name);
    EXPECT_NE(houses[castle.Id].find(family), std::string::npos)
        << holder.name << " leads the army, but " << houses[castle.Id] << " held the castle";
    EXPECT_FALSE(kLaterHouses.count(family))
        << family << "家 did not exist in 1560: " << kLaterHouses.at(family);
    if (!holder.formerName.empty()) {
      EXPECT_EQ(FamilyOf(holder.formerName), family)
          << holder.name << " was " << holder.formerName << " in 1560, of another house";
    }
  }
}

TEST(HistoryContent, AFormerNameIsAnotherNameOfTheSameMan) {
  const auto& items = ContentFiles::Get().Data().bushoData().Items;
  for (const Row& w : Warlords()) {
    if (w.formerName.empty()) continue;
    SCOPED_TRACE(w.name);
    EXPECT_NE(w.formerName, w.name);
    EXPECT_TRUE(Utf8::IsValid(w.formerName));
    EXPECT_EQ(w.formerName.find("\u3000"), std::string::npos) << "a full-width space";
    for (const auto& other : items) EXPECT_NE(other.Name, w.formerName) << "the name of another warlord";
  }
}

}  // namespace
