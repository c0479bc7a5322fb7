// The chronicle as the player meets it: the month headings and one line per entry,
// written one by one after the window has opened; a first tap writes the rest, a
// tap on the backdrop then closes it; the closing entries of the clear and
// game-over screens; damaged entries shown as their raw text; and the map menu
// brought back when the chronicle came from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingShareSheet.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "hub/GameScene.h"
#include "rules/records/HistoryLines.h"
#include "screens/history/HistoryPanel.h"
#include "support/TestWorld.h"

namespace {

// The castles and the warlord the chronicle's examples name.
constexpr const char* kShiro = R"({"Items":[
  {"Id":5,"AreaId":1,"Name":"稲葉山城","Power":40},
  {"Id":7,"AreaId":1,"Name":"清洲城","Power":50}]})";
constexpr const char* kBusho = R"({"Items":[
  {"Id":31,"SortId":1,"Name":"柴田 勝家","ShiroId":7,"Icon":0,"Rank":4}]})";

// The tables hold just castles 5 and 7 and warlord 31, so ids such as 9 and 99 are certain to be
// unknown. The log capture is what lets the tests ask the world for logged lines.
TestWorld::Builder SmallWorld() {
  return TestWorld::Builder()
      .WithSmallTables({.shiro = kShiro, .busho = kBusho})
      .WithPinnedClock()
      .WithLogCapture()
      .WithCanvases({"GameCanvas"});
}

// The same castles and warlord as the JSON tables, built directly so the rules can be tested
// without a world. Keep the two in step, as both sets of tests expect the same names.
MasterData SmallData() {
  ShiroData shiros;
  // std::pair deduces const char* for the names, so two literals of different length still form a
  // list of one type.
  for (auto [id, name] : {std::pair{5, "稲葉山城"}, std::pair{7, "清洲城"}}) {
    ShiroDataItem& shiro = shiros.Items.emplace_back();
    shiro.Id = id;
    shiro.Name = name;
  }
  BushoData bushos;
  BushoDataItem& busho = bushos.Items.emplace_back();
  busho.Id = 31;
  busho.Name = "柴田 勝家";
  busho.ShiroId = 7;
  MasterData data;
  data.SetShiroData(std::move(shiros));
  data.SetBushoData(std::move(bushos));
  return data;
}

TEST(HistoryLinesRules, WhatEachKindOfEntrySays) {
  const MasterData data = SmallData();
  const HistoryLines lines(data);
  // An entry reads kind, day, id: "2,40,7" is kind 2 on day 40 for castle 7. Kinds 1 and 2 look
  // the id up among the castles and 10 to 14 among the warlords, while 3 and 4 give their fixed
  // line with id 0.
  const struct {
    const char* entry;
    const char* line;
  } cases[] = {
      {"1,0,5", "稲葉山城にて起つ。"},
      {"2,40,7", "清洲城を攻め落とす。"},
      {"3,0,0", "<size=40>志なかばで散る。 </size>"},
      {"4,0,0", "<size=40>地方統一、成る。 </size>"},
      {"10,3,31", "柴田 勝家が仕官。"},
      {"11,3,31", "柴田 勝家が大名となる。"},
      {"12,3,31", "柴田 勝家が家臣となる。"},
      {"13,3,31", "柴田 勝家を捕縛。配下となる。"},
      {"14,3,31", "柴田 勝家を調略。配下となる。"},
      // What the chronicle cannot tell says itself: a kind it does not know, a
      // castle or a warlord the master data does not hold.
      {"15,3,31", "15,3,31"},
      {"7,12,99", "7,12,99"},
      {"2,40,9", "2,40,9"},
      {"1,0,9", "1,0,9"},
      {"13,3,99", "13,3,99"},
  };
  // Unknown kinds and ids must still parse; it is LineOf that falls back to the raw text, which is
  // why it is handed the entry's string as well.
  for (const auto& c : cases) {
    const std::optional<HistoryLines::Entry> entry = HistoryLines::Parse(c.entry);
    ASSERT_TRUE(entry) << c.entry;
    EXPECT_EQ(lines.LineOf(*entry, c.entry), c.line) << c.entry;
  }
}

// Each bad entry breaks one rule: too few or too many fields, a letter, an empty field, a negative
// day, or a blank before or after a number. "1,-3,5" shows that a whole number is not enough for
// the day.
TEST(HistoryLinesRules, OnlyThreeWholeNumbersWithADayOfZeroOrMoreParse) {
  for (const char* bad :
       {"", "1,0", "1,0,5,6", "a,0,5", "1,x,5", "1,0,", ",0,5", "1,-3,5", "1, 0,5", "2,40,7 "})
    EXPECT_FALSE(HistoryLines::Parse(bad)) << '"' << bad << '"';
  const std::optional<HistoryLines::Entry> entry = HistoryLines::Parse("12,40,31");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->kind, 12);
  EXPECT_EQ(entry->day, 40);
  EXPECT_EQ(entry->id, 31);
}

TEST(HistoryLinesRules, AHeadingComesBeforeTheFirstEntryOfEachMonth) {
  const MasterData data = SmallData();
  // Must exist before Lines runs, since the warnings checked at the end are logged during that
  // call.
  eng::LogCapture log;
  // Days 0, 40 and 60 fall in January, February and March, and day 400 in February of the next
  // year, so the year has to be part of the heading. The second entry of day 40 shares its
  // heading, "2,x,5" has no day and brings none, and the closing entry's day 0 does not repeat
  // January's.
  const std::vector<std::string> lines =
      HistoryLines(data).Lines({"1,0,5", "2,40,7", "12,40,31", "2,60,9", "2,x,5", "2,400,5", "4,0,0"});
  EXPECT_EQ(lines, (std::vector<std::string>{"<size=40>1560年1月</size>", "稲葉山城にて起つ。",
                                             "<size=40>1560年2月</size>", "清洲城を攻め落とす。",
                                             "柴田 勝家が家臣となる。", "<size=40>1560年3月</size>", "2,60,9",
                                             "2,x,5", "<size=40>1561年2月</size>", "稲葉山城を攻め落とす。",
                                             "<size=40>地方統一、成る。 </size>"}))
      << "the unknown castle 9 is shown raw under its month, the entry without a day after the "
         "lines before it; the closing entry falls under January";
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "no castle 9"));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "\"2,x,5\" does not parse"));
}

class HistoryPanelTest : public ::testing::Test {
 protected:
  std::string Body() { return world.Text("GameCanvas/HistoryPanel/**/bodyText"); }
  // The title lies inside the window, unlike what TapBackdrop hits. A failed ASSERT here leaves
  // only this helper; the calling test goes on, marked as failed.
  void Tap() { ASSERT_TRUE(world.Driver().Tap("GameCanvas/HistoryPanel/**/titleText")); }

  TestWorld world = SmallWorld().Build();
};

// Three entries in two months make five lines. After the 0.95 s opening at four lines a second
// they need about 2.2 s, so the 2.8 s run in total leaves room.
TEST_F(HistoryPanelTest, ThePartsExampleIsWrittenLineByLineUnderItsMonths) {
  for (const char* entry : {"1,0,5", "2,40,7", "12,40,31"}) world.Scene().Record().AddHistory(entry);
  HistoryPanel::Open(world.Canvas());
  world.Run(1.0);  // fade and unroll (0.95 s): nothing written yet
  EXPECT_EQ(Body(), "");
  EXPECT_TRUE(world.IsVisible("GameCanvas/HistoryPanel/**/shareButton"));
  world.Run(0.3);
  EXPECT_EQ(Body(), "<size=40>1560年1月</size>") << "one line a quarter second";
  world.Run(1.5);
  EXPECT_EQ(Body(),
            "<size=40>1560年1月</size>\n稲葉山城にて起つ。\n<size=40>1560年2月</size>\n清洲城を攻め落とす。\n"
            "柴田 勝家が家臣となる。");
  // The flag a first tap would set is also set once the last line is written, so a single tap is
  // enough to close a finished chronicle.
  EXPECT_TRUE(HistoryPanel::Instance->isSkip) << "written out: a backdrop tap closes";
  world.TapBackdrop();
  world.Run(0.5);
  EXPECT_FALSE(world.IsOpen("HistoryPanel"));
  EXPECT_EQ(world.Scene().Record().GetHistory().size(), 3u) << "the chronicle only reads the history";
}

TEST_F(HistoryPanelTest, AFirstTapWritesTheRestAtOnceAndOnlyASecondOneCloses) {
  // Entries 30 days apart reach from January into September, far more lines than the
  // quarter-second pace could write in the time this test runs.
  for (int day = 0; day < 300; day += 30)
    world.Scene().Record().AddHistory("2," + std::to_string(day) + ",7");
  HistoryPanel::Open(world.Canvas());
  world.Run(1.5);
  world.TapBackdrop();
  world.Run(0.6);  // a line a frame
  ASSERT_TRUE(world.IsOpen("HistoryPanel")) << "the first tap only speeds the writing up";
  // At the normal pace 0.6 s would add only two or three lines, so finding September proves that
  // the tap sped the writing up.
  EXPECT_NE(Body().find("1560年9月</size>\n清洲城を攻め落とす。"), std::string::npos) << Body();
  Tap();
  world.Run(0.5);
  EXPECT_TRUE(world.IsOpen("HistoryPanel")) << "a tap on the window never closes it";
  world.TapBackdrop();
  world.Run(0.5);
  EXPECT_FALSE(world.IsOpen("HistoryPanel"));
}

TEST_F(HistoryPanelTest, TheShareButtonSharesTheScreenWithTheChroniclesHeading) {
  // The recorder keeps its texts in a static list that outlives a test; Install empties it, so the
  // comparison below sees this test's share alone.
  RecordingShareSheet::Install();
  world.Scene().Record().AddHistory("1,0,5");
  HistoryPanel::Open(world.Canvas());
  world.Run(2);
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/HistoryPanel/**/shareButton"));
  world.Run(1);  // the press reaction, then the share
  EXPECT_EQ(RecordingShareSheet::texts, std::vector<std::string>{"トモカゼプレイログ -戦記- #トモカゼ"});
  EXPECT_TRUE(world.IsOpen("HistoryPanel"));
  RecordingShareSheet::Uninstall();
}

TEST_F(HistoryPanelTest, TapsDuringTheOpeningAreIgnored) {
  world.Scene().Record().AddHistory("1,0,5");
  HistoryPanel::Open(world.Canvas());
  // 0.5 s lies inside the 0.95 s opening. The check comes at 1.1 s, before the two lines can be
  // finished, so a set flag could only have come from the tap and not from the writing ending.
  world.Run(0.5);
  world.TapBackdrop();
  world.Run(0.6);
  EXPECT_FALSE(HistoryPanel::Instance->isSkip);
}

// The closing entry is passed to Open and never added to the record. With nothing before it, its
// day 0 brings the heading of January 1560.
TEST_F(HistoryPanelTest, TheGameOverEntryClosesAnEmptyHistoryUnderTheFirstMonth) {
  HistoryPanel::Open(world.Canvas(), HistoryLines::kGameOverEntry);
  world.Run(2.5);
  EXPECT_EQ(Body(), "<size=40>1560年1月</size>\n<size=40>志なかばで散る。 </size>");
  world.TapBackdrop();
  world.Run(0.5);
  EXPECT_FALSE(world.IsOpen("HistoryPanel"));
  EXPECT_FALSE(world.IsOpen("MapMenuPanel")) << "over the results screens no menu comes back";
}

TEST_F(HistoryPanelTest, EntriesItCannotTellAreShownAsTheirRawTextWithALogLine) {
  // The two kinds of damage differ: "garbage" and "2,4O,7", with a letter O for the zero, do not
  // parse and so stay under the heading before them. "13,40,99" parses, so it belongs to February,
  // but its warlord is unknown.
  for (const char* entry : {"1,0,5", "garbage", "2,4O,7", "2,40,7", "13,40,99"})
    world.Scene().Record().AddHistory(entry);
  HistoryPanel::Open(world.Canvas(), HistoryLines::kClearEntry);
  world.Run(5);  // all nine lines written
  EXPECT_EQ(Body(),
            "<size=40>1560年1月</size>\n稲葉山城にて起つ。\ngarbage\n2,4O,7\n<size=40>1560年2月</size>\n"
            "清洲城を攻め落とす。\n13,40,99\n<size=40>地方統一、成る。 </size>");
  EXPECT_TRUE(world.Logged("the entry \"garbage\" does not parse"));
  EXPECT_TRUE(world.Logged("the entry \"2,4O,7\" does not parse"));
  EXPECT_TRUE(world.Logged("no warlord 99"));
  // Still the five entries added above: neither the closing entry given to Open nor the damaged
  // ones changed what is stored.
  EXPECT_EQ(world.Scene().Record().GetHistory().size(), 5u) << "the stored chronicle stays as it was";
}

TEST_F(HistoryPanelTest, TheBodyGrowsSoTheLastLineIsInView) {
  // 36 entries would take at least 9 s at the normal pace, so the test taps once after the opening
  // to have them written within the 3 s that follow.
  for (int day = 0; day < 720; day += 20)
    world.Scene().Record().AddHistory("2," + std::to_string(day) + ",7");
  HistoryPanel::Open(world.Canvas());
  world.Run(1.5);
  world.TapBackdrop();
  world.Run(3);  // a line a frame
  const eng::Node* body = world.Driver().Find("GameCanvas/HistoryPanel/**/bodyText");
  const eng::Node* view = world.Driver().Find("GameCanvas/HistoryPanel/**/scrollRect");
  // Both pointers are null when the path finds nothing, so this has to stop the test before they
  // are dereferenced.
  ASSERT_TRUE(body && view);
  const eng::Rect text = body->Rect().WorldRect();
  const eng::Rect window = view->Rect().WorldRect();
  EXPECT_GT(text.height, window.height) << "72 lines outgrow the window";
  // Equal lower edges mean the end of the text is showing. Left at the top, a text 1000 high in a
  // window 600 high would reach 400 below the window's edge.
  EXPECT_NEAR(text.y, window.y, 1) << "scrolled to the bottom: the text's lower edge is the window's";
}

}  // namespace
