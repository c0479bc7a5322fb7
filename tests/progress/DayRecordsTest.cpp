/*
 * Checks the rankings of elapsed days: their storage keys, the comma-separated text of an element,
 * and the order Sort gives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "progress/DayRecords.h"

TEST(DayRecords, KeyAndElementFormats) {
  EXPECT_EQ(DayRecords::GetElapsedDaysRankingKey(3, 0), "PPKEY__ELAPSED_DAYS_RANKING_3_0");
  EXPECT_EQ(DayRecords::GetElapsedDaysRankingKey(100, 12), "PPKEY__ELAPSED_DAYS_RANKING_100_12");
  // The days come first in an element because Sort reads its number from there.
  EXPECT_EQ(DayRecords::MakeElement(120, "伊達家", "米沢城", "2018/03/20 09:30"),
            "120,伊達家,米沢城,2018/03/20 09:30");
}

TEST(DayRecords, FewerDaysFirstAndOnEqualDaysTheGreaterText) {
  std::vector<std::string> list = {
      "300,上杉家,春日山城,2018/01/01 10:00",  "120,伊達家,米沢城,2018/03/20 09:30",
      "95,武田家,躑躅ヶ崎館,2018/02/01 08:00", "120,伊達家,米沢城,2018/03/21 10:00",
      "1000,北条家,小田原城,2017/12/31 23:59", "120,上杉家,春日山城,2018/01/05 10:00",
  };
  // Days compare as numbers; as text, "1000" would come before "95". Among the 120s the greater
  // text goes first, which for the same house and castle is the later date.
  DayRecords::Sort(list);
  EXPECT_THAT(list, ::testing::ElementsAre(
                        "95,武田家,躑躅ヶ崎館,2018/02/01 08:00",
                        "120,伊達家,米沢城,2018/03/21 10:00",  // the later clear
                        "120,伊達家,米沢城,2018/03/20 09:30", "120,上杉家,春日山城,2018/01/05 10:00",
                        "300,上杉家,春日山城,2018/01/01 10:00", "1000,北条家,小田原城,2017/12/31 23:59"));
}

TEST(DayRecords, ADamagedElementSortsLastInsteadOfFailing) {
  std::vector<std::string> list = {"x,壊れた", "200,a,b,c", "", "15,a,b,c"};
  // Elements without a leading number go after the valid ones, and among themselves the greater
  // text is first, so the empty one ends up last.
  DayRecords::Sort(list);
  EXPECT_THAT(list, ::testing::ElementsAre("15,a,b,c", "200,a,b,c", "x,壊れた", ""));
}

TEST(DayRecords, AListIsNeverShortened) {
  std::vector<std::string> list;
  for (int i = 0; i < 50; ++i) list.push_back(std::to_string(200 - i) + ",a,b,c");
  DayRecords::Sort(list);
  EXPECT_EQ(list.size(), 50u);
  // The days run from 200 down to 151, so the last one added comes first.
  EXPECT_EQ(list.front(), "151,a,b,c");
}
