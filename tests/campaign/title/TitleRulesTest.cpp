// The title's choices that need no screen: which announcement a visit makes, the
// region a button names, the review file asked for.
#include <gtest/gtest.h>

#include "campaign/title/SelectAreaPanel.h"
#include "campaign/title/TitleAnnouncement.h"
#include "campaign/title/TitlePanel.h"

namespace {

using Facts = TitleAnnouncement::Facts;

// Checks three static functions on plain values, with no world or canvas. Choose gets a table of
// facts and must return the first announcement that applies, with the feature it releases, or
// nothing; the other tests read a region id from a button name and build a file name from a
// version. Plays sets the play count alone, so each case switches on just the flags it is about.
Facts Plays(int playCount) {
  Facts facts;
  facts.playCount = playCount;
  return facts;
}

TEST(TitleAnnouncementTest, TheFirstThatAppliesIsChosenAndReleasesItsFeature) {
  // At five plays with no encyclopedia released, the encyclopedia is due as well, so this case
  // proves that the season goes first.
  Facts seasonChanged = Plays(5);
  seasonChanged.seasonChanged = true;
  Facts dailyDue = Plays(3);
  dailyDue.zukanReleased = true;
  Facts cleared = Plays(8);
  cleared.zukanReleased = cleared.dailyRewardReleased = cleared.anyRegionCleared = true;
  Facts allDone = cleared;
  allDone.rankingAndShopReleased = true;
  Facts neverPlayedNewSeason = Plays(0);
  neverPlayedNewSeason.seasonChanged = true;
  Facts twoPlaysZukanDone = Plays(2);
  twoPlaysZukanDone.zukanReleased = true;

  struct Case {
    const char* what;
    Facts facts;
    const char* title;  // null: no announcement
    const char* text;
    int release;
  } cases[] = {
      {"first launch: nothing", Plays(0), nullptr, nullptr, 0},
      {"a new season never played: nothing", neverPlayedNewSeason, nullptr, nullptr, 0},
      {"a new season comes before every release", seasonChanged, "シーズン0開幕",
       "新たなシーズンが開始されました。", 0},
      {"one play: the encyclopedia", Plays(1), "機能解放", "図鑑が解放されました！", 900},
      {"three plays, encyclopedia first", Plays(3), "機能解放", "図鑑が解放されました！", 900},
      {"two plays: nothing more yet", twoPlaysZukanDone, nullptr, nullptr, 0},
      {"three plays: the daily reward", dailyDue, "機能解放", "デイリー報酬が解放されました！", 901},
      {"a cleared region: rankings and shop", cleared, "機能解放", "番付、拡張が解放されました！", 902},
      {"everything released: nothing", allDone, nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    const auto chosen = TitleAnnouncement::Choose(c.facts);
    if (!c.title) {
      EXPECT_FALSE(chosen) << c.what;
      continue;
    }
    // The assert keeps the lines below from dereferencing an empty optional.
    ASSERT_TRUE(chosen) << c.what;
    EXPECT_EQ(chosen->title, c.title) << c.what;
    EXPECT_EQ(chosen->text, c.text) << c.what;
    EXPECT_EQ(chosen->releaseFeatureId, c.release) << c.what;
  }
}

TEST(SelectAreaButtonTest, CarriesItsRegionIdInItsName) {
  EXPECT_EQ(SelectAreaPanel::AreaIdOf("PlayButton3"), 3);
  EXPECT_EQ(SelectAreaPanel::AreaIdOf("PlayButton8"), 8);
  // Everything after the prefix has to be a number: a missing one or a trailing letter gives
  // nullopt, so PlayButton4x is not read as 4.
  EXPECT_EQ(SelectAreaPanel::AreaIdOf("PlayButton"), std::nullopt);
  EXPECT_EQ(SelectAreaPanel::AreaIdOf("PlayButton4x"), std::nullopt);
  EXPECT_EQ(SelectAreaPanel::AreaIdOf("label"), std::nullopt);
}

TEST(TitleReviewFileTest, IsNamedAfterTheVersionWithoutDots) {
  EXPECT_EQ(TitlePanel::ReviewFileName("0.1.0"), "forReview010.txt");
  // Only the dots go; a two-digit part stays whole, so 1.12.3 becomes 1123.
  EXPECT_EQ(TitlePanel::ReviewFileName("1.12.3"), "forReview1123.txt");
}

}  // namespace
