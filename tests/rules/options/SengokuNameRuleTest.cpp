/*
 * Checks how the list of name words is built and how names are put together from them. The list
 * starts with fixed words, then takes words from each castle's two entries according to its two
 * flags, skipping those already present. Entries are split at commas first, so one castle can add
 * several words.
 */
#include <gtest/gtest.h>

#include "rules/options/SengokuNameRule.h"

namespace {

using Words = std::vector<std::string>;
using Castle = SengokuNameRule::CastleWords;

TEST(SengokuNameRuleTest, BaseWordsComeFirstInTheirFixedOrder) {
  const Words expected = {"足軽",     "侍大将", "新米", "名無し", "浪人", "民",   "流浪",
                          "駆け出し", "修行中", "大名", "勇将",   "知将", "家臣", "武士"};
  EXPECT_EQ(SengokuNameRule::BuildWordList({}), expected);
}

TEST(SengokuNameRuleTest, EarnedWordsFollowInCastleOrderWithoutRepeats) {
  const std::vector<Castle> castles = {
      {"城主,城代", "天下人", true, false},  // complete only: both words of the first entry
      {"軍師", "覇王", false, true},         // true complete only: the second entry
      {"城主, 剣豪", "足軽", true, true},    // 城主 and 足軽 are already listed
      {"隠居", "隠者", false, false},        // nothing earned
  };
  Words list = SengokuNameRule::BuildWordList(castles);
  // The fourteen fixed words come first, so what follows them is what the castles added.
  const Words tail(list.begin() + 14, list.end());
  // From the third castle only 剣豪 is new: 城主 came with the first castle and 足軽 is a fixed word.
  EXPECT_EQ(tail, (Words{"城主", "城代", "覇王", "剣豪"}));
}

TEST(SengokuNameRuleTest, SplitWordsDropsBlanksAndEmptyPieces) {
  const std::pair<const char*, Words> cases[] = {
      {"足軽", {"足軽"}},
      {"足軽,武士", {"足軽", "武士"}},
      {" 足軽 , 武士 ", {"足軽", "武士"}},
      {"足軽,,武士,", {"足軽", "武士"}},
      {"", {}},
  };
  for (const auto& [entry, words] : cases) EXPECT_EQ(SengokuNameRule::SplitWords(entry), words) << entry;
}

TEST(SengokuNameRuleTest, NamesJoinTheTwoWordsWithNo) {
  // With one word chosen, ○○ holds the place of the second.
  EXPECT_EQ(SengokuNameRule::HalfName("新米"), "新米の○○");
  EXPECT_EQ(SengokuNameRule::FullName("新米", "足軽"), "新米の足軽");
}

}  // namespace
