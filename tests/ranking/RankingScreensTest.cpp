// The record overview, the regional and the national ranking, played by taps over a
// stand-in backend: the show sequence, the national chain with its busy indicator
// and error notices, the own row, the jump to it, and the name editor's tie.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "campaign/title/TitlePanel.h"
#include "engine/core/Settings.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Text.h"
#include "guidance/NameEditPanel.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"
#include "lib/WaitingPanel.h"
#include "ranking/FakeParse.h"
#include "ranking/QuickRanking.h"
#include "ranking/RankingPanel.h"
#include "ranking/RankingTenkaCell.h"
#include "ranking/RankingTenkaPanel.h"
#include "ranking/RankingTenkaScrollView.h"
#include "ranking/RankingTopPanel.h"
#include "ranking/RankingTopTableViewCell.h"
#include "support/TestWorld.h"

namespace {

using json = nlohmann::json;
using namespace std::chrono_literals;

const std::string kTop = "GameCanvas/RankingTopPanel/";
// Region n reads kDays[n - 1], so region 7 shows 110 days and region 8 shows 130. The total of 980
// is also the score the tests expect in the post, and the rows of other players are built around
// it, so changing a number here moves the expected places too.
const int kDays[] = {100, 120, 90, 200, 150, 80, 110, 130};  // regions 1 to 8: 980 in all

// The game runs in stepped frames while the backend answers in real time. A test therefore uses
// world.Run for animations and RunUntil for whatever waits on an answer. GoogleTest builds a new
// fixture for each test, so records, faults and rows set on the members start afresh.
class RankingScreensTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the fake already has a URL to give. The timeout of 1 is
  // what the delayed replies are measured against: a delay of 3 overruns it, one of 0.6 does not.
  void SetUp() override {
    eng::Settings::SetOverride("backend_url", fake.Url());
    eng::Settings::SetOverride("backend_timeout", "1");
  }

  // Gives regions 1 to nbRegions one record each, in the form days, clan, castle, date. The day of
  // the month is "1" followed by the region number, so region 1 gets "100,織田家,清洲城,2024/05/11
  // 10:00", the text looked for in the post. nbRegions must not exceed 8, the length of kDays.
  void Unify(int nbRegions) {
    for (int area = 1; area <= nbRegions; ++area)
      world.Scene().AddElapsedDaysRankingAndSave(area, std::to_string(kDays[area - 1]) +
                                                           ",織田家,清洲城,2024/05/1" +
                                                           std::to_string(area % 10) + " 10:00");
  }
  // A copy of the record lists of all eight regions, taken before and after a failure so that the
  // two can be compared as a whole.
  std::vector<std::vector<std::string>> Records() {
    std::vector<std::vector<std::string>> all;
    for (int area = 1; area <= 8; ++area) all.push_back(world.Scene().GetElapsedDaysRankingList(area, 0));
    return all;
  }
  // The overview, its show sequence played to the end.
  void OpenOverview() {
    RankingTopPanel::Open(world.Canvas());
    world.Run(4);
  }
  // Frames until `done` holds, letting real time pass for the network.
  template <class Pred>
  bool RunUntil(Pred done, std::chrono::milliseconds limit = 5s) {
    // The limit is wall-clock time, not game time. Each turn plays one frame and then sleeps 1 ms,
    // so that answers can arrive between frames.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until) {
      world.Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    // Asked once more after the loop, so a condition met by the very last frame still counts as
    // success.
    return done();
  }
  // A failed ASSERT returns from this helper alone; the calling test goes on with its next line.
  // The path in the message tells which tap it was.
  void Tap(const std::string& path) { ASSERT_TRUE(world.Driver().Tap(path).ok) << path; }
  // For a node already in hand, such as the button of a row found by its region, where a path with
  // wildcards could not tell the rows apart.
  void TapNode(eng::Node& node) { world.Driver().TapAt(node.Rect().WorldRect().Center()); }
  // The overview's row of a region.
  RankingTopTableViewCell* RowOf(int areaId) {
    // Content may hold children that are not rows, and rows that are switched off, so both are
    // passed over before the region is compared. The result is null while the region's row has not
    // appeared, which is why callers first play the show sequence.
    for (const auto& child : world.Driver().Find(kTop + "**/Content")->Children())
      if (auto* cell = child->Get<RankingTopTableViewCell>();
          cell && child->ActiveSelf() && cell->areaId == areaId)
        return cell;
    return nullptr;
  }
  // 199 rows of other players, 49 of them with fewer days than the 980 the
  // player posts, so the post lands at place 50 of 200; and one with a name made
  // to break things.
  static json OthersAroundPlace50() {
    json rows = json::array();
    // Number 50 is left out. Numbers 1 to 49 score 901 to 949 and numbers 51 to 200 score 1051 to
    // 1200, so a posted 980 falls into the gap: 49 rows before it, 150 after it.
    for (int i = 1; i <= 200; ++i)
      if (i != 50)
        rows.push_back(
            FakeParse::Row("武将" + std::to_string(i), i < 50 ? 900 + i : 1000 + i, "u" + std::to_string(i)));
    // Index 1 is the player with 902 days, second in the ranking, so the test finds this name
    // again at data index 1. It joins colour tags, JSON syntax, a line break, a control character
    // and 1000 letters in one string.
    rows[1]["Name"] = "<color=red>赤</color>{\"$ne\":1}\n\x01" + std::string(1000, 'x');
    return rows;
  }

  // Members are built in this order and destroyed in reverse, so the world exists before the fake
  // and outlives it. The pinned clock keeps dated texts, such as the term in the ranking's
  // heading, the same on every run.
  TestWorld world = TestWorld::Builder().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
  FakeParse fake;
};

TEST_F(RankingScreensTest, SevenRegionsShowTheNotClearedTextAndTheChainAsksNothing) {
  // Region 8 stays without a record, which is enough to withhold the total and the national
  // ranking.
  Unify(7);
  RankingTopPanel::Open(world.Canvas());
  world.Run(0.6);  // the window settles, then the first rows appear
  // Counted in the middle of the show sequence and compared later, once the sequence has gone on
  // for 3 more seconds.
  const size_t early = world.Driver().Find(kTop + "**/Content")->Children().size();
  world.Run(3);
  EXPECT_LT(early, 9u) << "the rows appear one by one";
  EXPECT_EQ(RowOf(7)->elapsedDaysText->text, "110日");
  EXPECT_EQ(RowOf(8)->elapsedDaysText->text, "未統一");
  EXPECT_FALSE(RowOf(8)->detailButton->interactable);
  EXPECT_TRUE(RowOf(7)->detailButton->interactable);
  EXPECT_TRUE(world.IsVisible(kTop + "**/notClearedText"));
  EXPECT_FALSE(world.IsVisible(kTop + "**/tenkaImage"));

  Tap(kTop + "**/worldRankingButton");
  world.Run(1.5);
  ASSERT_NE(NoticePanel::Instance, nullptr);
  EXPECT_EQ(world.Text("GameCanvas/NoticePanel/**/titleText"), "天下統一未達成");
  EXPECT_EQ(world.Text("GameCanvas/NoticePanel/**/bodyText"), "各地方を統一すると全国番付に参加できます。");
  // The missing region is noticed before the first request goes out, so the notice comes without
  // any traffic to the backend.
  EXPECT_EQ(fake.server.NbRequests(), 0);
}

TEST_F(RankingScreensTest, AllEightCountTheTotalUpPostItAndShowTheOwnPlace) {
  Unify(8);
  fake.SetRows(OthersAroundPlace50());
  OpenOverview();
  EXPECT_EQ(world.Text(kTop + "**/totalElapsedDaysText"), "かかった日数 : 980日");
  EXPECT_TRUE(world.IsVisible(kTop + "**/tenkaImage"));
  EXPECT_FALSE(world.IsVisible(kTop + "**/notClearedText"));

  Tap(kTop + "**/worldRankingButton");
  world.Run(0.5);
  EXPECT_TRUE(world.IsOpen("WaitingPanel")) << "busy while the chain runs";
  // From here on the backend's answers decide the pace, so the test waits for the panel itself and
  // not for a fixed time.
  ASSERT_TRUE(RunUntil([] { return RankingTenkaPanel::Instance != nullptr; }));
  EXPECT_FALSE(world.IsOpen("WaitingPanel"));
  const json posted = json::parse(fake.Last("POST")->body);
  EXPECT_EQ(posted["Score"], 980);
  EXPECT_EQ(posted["Name"], "名無しさん");
  // Unify adds day records but puts no region on the cleared list. The count is therefore 0
  // although all eight regions have a record.
  EXPECT_EQ(posted["AreaCount"], 0) << "the cleared-region list of the save";
  // rfind with position 0 asks whether the text starts with this. The prefix covers the whole of
  // region 1's record, the separator and the first field of region 2, which settles both the
  // format and the order.
  EXPECT_EQ(posted["AreaScore"].get<std::string>().rfind("100,織田家,清洲城,2024/05/11 10:00#120,", 0), 0u)
      << "each region's best record, joined by #";

  world.Run(1.5);
  const std::string tenka = "GameCanvas/RankingTenkaPanel/";
  EXPECT_EQ(world.Text(tenka + "**/termText"), "集計期間 : 2024年5月中旬");
  EXPECT_EQ(world.Text(tenka + "**/myRankText"), "あなたの順位 : 50位！！");
  RankingTenkaScrollView& list = *RankingTenkaPanel::Instance->rankingTenkaScrollView;
  EXPECT_EQ(list.nbTableData, 200);
  // A scroll position of 1 is the top of the list and 0 the bottom. Place 50 has index 49, so the
  // own row is at 1 - 49 / 200 = 0.755.
  EXPECT_FLOAT_EQ(list.MyRankScrollPosition(), 1 - 49.0f / 200);
  for (TableViewCellBase* row : list.Cells()) {
    if (row->DataIndex() != 1) continue;
    const std::string& shown = static_cast<RankingTenkaCell*>(row)->nameText->text;
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    EXPECT_EQ(shown.find('\x01'), std::string::npos);
    // size() counts bytes, not characters. The name sent has more than 1000, so staying under 100
    // needs a real cut.
    EXPECT_LT(shown.size(), 100u) << "a long name is cut";
    EXPECT_FALSE(static_cast<RankingTenkaCell*>(row)->nameText->richText) << "tags show as they are";
  }

  Tap(tenka + "**/jumpToMyRankButton");
  world.Run(1);
  EXPECT_NEAR(list.CachedScrollRect()->NormalizedPosition().y, 1 - 49.0f / 200, 0.01);
  int ownRows = 0, otherRows = 0;
  for (TableViewCellBase* row : list.Cells()) {
    // Inactive cells show nothing and may hold the values of an earlier row, so they are left out
    // of the count.
    if (!row->GetNode().ActiveSelf()) continue;
    auto* cell = static_cast<RankingTenkaCell*>(row);
    // Ownership is judged by the data index, place 50 being index 49, and not by where the cell
    // stands among Cells(). The colour of name and date must follow it: own colour for that row,
    // the other colour for the rest.
    const bool own = row->DataIndex() == 49;
    (own ? ownRows : otherRows) += 1;
    EXPECT_EQ(cell->nameText->color, own ? RankingTenkaCell::kOwnColor : RankingTenkaCell::kOtherColor);
    EXPECT_EQ(cell->dateText->color, own ? RankingTenkaCell::kOwnColor : RankingTenkaCell::kOtherColor);
    EXPECT_EQ(cell->rankIcon->GetNode().ActiveSelf(), row->DataIndex() < 3)
        << "medals for places 1 to 3 only";
  }
  EXPECT_EQ(ownRows, 1) << "the jump brought the own row into view";
  EXPECT_GT(otherRows, 0);
  world.Screenshot("RankingTenkaPanel-own-row");
}

TEST_F(RankingScreensTest, WithoutTheOwnRowThereIsNoOwnPlaceNorJump) {
  Unify(8);
  fake.SetRows(json::array({FakeParse::Row("他", 900, "someone")}));
  // The post lands, but the player's row does not come back (another season's, say).
  fake.SetFault([](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
    // Matches the one query that looks for a row by its object id in ranking order. All other
    // requests get nullopt and so the fake's normal answer, which lets the post and the top of the
    // ranking succeed. The panel must still open, just without the own place and the jump button.
    if (r.Query("where").find("objectId") != std::string::npos &&
        r.Query("order") == "Score,-updatedAt,objectId")
      return FakeParse::Reply{200, R"({"results":[],"count":0})"};
    return std::nullopt;
  });
  OpenOverview();
  Tap(kTop + "**/worldRankingButton");
  ASSERT_TRUE(RunUntil([] { return RankingTenkaPanel::Instance != nullptr; }));
  world.Run(1.5);
  EXPECT_FALSE(world.IsVisible("GameCanvas/RankingTenkaPanel/**/myRankText"));
  EXPECT_FALSE(world.IsVisible("GameCanvas/RankingTenkaPanel/**/jumpToMyRankButton"));
}

// A term of a thousand players: the list opens with the top and the player's own
// row read, and every other row is read as the list is dragged, jumped or
// scrolled to it; a row not read yet shows its place alone until its page comes.
TEST_F(RankingScreensTest, ALongTermIsReadAsTheListScrollsToIt) {
  Unify(8);
  json rows = json::array();
  // Places 1 to 699 score 201 to 899 and places 701 to 1000 score 1701 to 2000. The player's 980
  // is the single score between them, so the post lands at place 700 of 1000.
  for (int place = 1; place <= 1000; ++place)
    if (place != 700)
      rows.push_back(FakeParse::Row("武将" + std::to_string(place), place < 700 ? 200 + place : 1000 + place,
                                    "u" + std::to_string(place)));
  fake.SetRows(rows);
  OpenOverview();
  Tap(kTop + "**/worldRankingButton");
  ASSERT_TRUE(RunUntil([] { return RankingTenkaPanel::Instance != nullptr; }));
  world.Run(1.5);
  const std::string tenka = "GameCanvas/RankingTenkaPanel/";
  EXPECT_EQ(world.Text(tenka + "**/myRankText"), "あなたの順位 : 700位！！");
  RankingTenkaScrollView& list = *RankingTenkaPanel::Instance->rankingTenkaScrollView;
  EXPECT_EQ(list.nbTableData, 1000);
  // The first 100 rows, plus the own row with 20 neighbours. Place 700 is far from the top
  // hundred, so the two ranges share no row and the sizes add up to 121.
  EXPECT_EQ(QuickRanking::Instance().GetRanking().ReadRows().size(), 100u + 21u)
      << "the top, the own row and its neighbours; nothing else yet";

  // The places of the live rows, and whether each shows its player.
  auto shown = [&list] {
    // Pairs each live row's place, its data index plus 1, with whether its name is filled in. An
    // empty name is the sign of a row whose page has not been read.
    std::vector<std::pair<int, bool>> places;
    for (TableViewCellBase* row : list.Cells())
      if (row->GetNode().ActiveSelf())
        places.emplace_back(row->DataIndex() + 1,
                            !static_cast<RankingTenkaCell*>(row)->nameText->text.empty());
    return places;
  };
  auto allRead = [&shown] {
    const auto places = shown();
    // all_of is true for an empty range, so without the first check a list with no live rows would
    // pass as fully read.
    return !places.empty() &&
           std::all_of(places.begin(), places.end(), [](const auto& p) { return p.second; });
  };
  // The lowest place is the largest number on screen, or 0 when no row is live.
  auto lowestPlace = [&shown] {
    int lowest = 0;
    for (const auto& [place, read] : shown()) lowest = std::max(lowest, place);
    return lowest;
  };

  // A finger drags the list past the top hundred while the pages cannot be read:
  // the rows show their places alone. Once the backend answers again, the next
  // drag brings the page.
  fake.SetFault([](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
    // Only requests with a skip value are refused, that is, reads further down the list. The top
    // rows already read stay as they are.
    if (!r.Query("skip").empty()) return FakeParse::Reply{500, R"({"code":1,"error":"busy"})"};
    return std::nullopt;
  });
  eng::InputDispatcher& input = eng::InputDispatcher::Instance();
  const eng::Vec2 start = list.GetNode().Rect().WorldRect().Center();
  // One finger movement in six equal steps with a frame after each, so the list sees a drag and
  // not a single leap: 3000 becomes steps of 500. A positive distance leads to later places, a
  // negative one back. The last second lets the list come to rest.
  auto drag = [&](float by) {
    input.PointerDown(0, start);
    for (int step = 1; step <= 6; ++step) {
      world.Frames(1);
      input.PointerMove(0, start + eng::Vec2{0, by * static_cast<float>(step) / 6});
    }
    world.Frames(1);
    input.PointerUp(0, start + eng::Vec2{0, by});
    world.Run(1);
  };
  // Four drags at most, ending as soon as a place beyond 110 shows. That is past the hundred rows
  // read at the start, so unread rows are on screen.
  for (int i = 0; i < 4 && lowestPlace() <= 110; ++i) drag(3000);
  ASSERT_GT(lowestPlace(), 110);
  // The condition can't come true, so this simply plays frames for 200 ms and gives the refusal
  // time to arrive. The result is of no interest.
  RunUntil([] { return false; }, 200ms);  // the refused page answers
  world.Frames(2);
  for (TableViewCellBase* row : list.Cells()) {
    auto* cell = static_cast<RankingTenkaCell*>(row);
    // Indexes 0 to 99 came with the top of the ranking and have names. The rows after them must
    // show a place worked out from the index alone.
    if (!row->GetNode().ActiveSelf() || row->DataIndex() < 100) continue;
    EXPECT_EQ(cell->rankText->text, std::to_string(row->DataIndex() + 1) + "位");
    EXPECT_EQ(cell->nameText->text, "") << "not read yet";
    EXPECT_EQ(cell->elapsedDaysText->text, "");
  }
  world.Screenshot("RankingTenkaPanel-unread");
  fake.SetFault({});
  // Lifting the fault sends no request by itself; it takes a movement of the list to ask again.
  // The short way back keeps the list near the rows that were refused.
  drag(-160);
  ASSERT_TRUE(RunUntil(allRead)) << "the second page came";

  Tap(tenka + "**/jumpToMyRankButton");
  world.Run(1);
  ASSERT_TRUE(RunUntil(allRead));
  // The checks sit behind a filter on index 699, so the loop would also pass if that row were not
  // on screen. The flag rules that out.
  bool ownShown = false;
  for (TableViewCellBase* row : list.Cells()) {
    auto* cell = static_cast<RankingTenkaCell*>(row);
    if (!row->GetNode().ActiveSelf() || row->DataIndex() != 699) continue;
    ownShown = true;
    EXPECT_EQ(cell->nameText->text, "名無しさん");
    EXPECT_EQ(cell->nameText->color, RankingTenkaCell::kOwnColor);
  }
  EXPECT_TRUE(ownShown) << "the jump brought the own row into view";

  list.CachedScrollRect()->SetNormalizedPosition({0, 0});
  world.Run(1);
  // Places are known before the rows are read, so 1000 can be expected at once, while the names
  // need the wait that follows.
  EXPECT_EQ(lowestPlace(), 1000);
  ASSERT_TRUE(RunUntil(allRead)) << "the last page came";
  for (TableViewCellBase* row : list.Cells())
    if (row->GetNode().ActiveSelf() && row->DataIndex() == 999) {
      EXPECT_EQ(static_cast<RankingTenkaCell*>(row)->nameText->text, "武将1000");
      EXPECT_EQ(static_cast<RankingTenkaCell*>(row)->rankText->text, "1000位");
    }
  world.Screenshot("RankingTenkaPanel-end");
}

// Each failure of the chain: the busy indicator goes, one "エラー" notice says why,
// no national ranking opens, and the player's records stay as they were.
TEST_F(RankingScreensTest, EveryFailureOfTheChainEndsInOneErrorNotice) {
  Unify(8);
  const auto records = Records();
  // Each case names itself for the failure messages, sets its fault on the shared fake and gives
  // the full notice text with its error code. The stopped backend has to stay last, because the
  // loop takes back faults and the season number but does not start the server again.
  const struct {
    const char* what;
    std::function<void(FakeParse&)> fault;
    const char* body;
  } cases[] = {
      {"maintenance", [](FakeParse& f) { f.SetSeasonNum(9000); }, "メンテナンス中です。 (error code:2)"},
      {"a new season", [](FakeParse& f) { f.SetSeasonNum(1); },
       "シーズンが更新されました。アプリをアップデートしてください。 (error code:1)"},
      {"the post refused",
       [](FakeParse& f) {
         f.SetFault([](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
           if (r.method == "POST") return FakeParse::Reply{500, "{}"};
           return std::nullopt;
         });
       },
       "スコアの登録に失敗しました。 (error code:200)"},
      {"the ranking too slow",
       [](FakeParse& f) {
         f.SetFault([](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
           // The delay of 3 is longer than the timeout of 1 set in SetUp, so the chain gives up
           // although the reply itself would be a 200.
           if (r.Query("count") == "1") return FakeParse::Reply{200, "{}", 3};
           return std::nullopt;
         });
       },
       "スコアの取得に失敗しました。 (error code:400)"},
      {"no count with the top of the ranking",
       [](FakeParse& f) {
         f.SetFault([](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
           if (r.Query("count") == "1") return FakeParse::Reply{200, R"({"results":[]})"};
           return std::nullopt;
         });
       },
       "スコアの取得に失敗しました。 (error code:300)"},
      {"a malformed page",
       [](FakeParse& f) {
         f.SetRows(json::array({FakeParse::Row("a", 900, "a")}));
         f.SetFault([](const FakeParse::Request& r) -> std::optional<FakeParse::Reply> {
           // Leaves the request that asks for a count alone and cuts the JSON short in the later
           // page read, so the failure comes after the top of the ranking has been answered.
           if (r.method == "GET" && r.Query("count").empty() &&
               r.Query("order") == "Score,-updatedAt,objectId")
             return FakeParse::Reply{200, "{\"results\":[{\"Score\":"};
           return std::nullopt;
         });
       },
       "スコアの取得に失敗しました。 (error code:400)"},
      {"the backend stopped", [](FakeParse& f) { f.server.Stop(); },
       "インターネットに接続できません。ネットワーク設定を確認してください。 (error code:100)"},
  };
  // Opened once for all cases. Each case must therefore leave the overview usable, or the next tap
  // on the ranking button fails.
  OpenOverview();
  for (const auto& c : cases) {
    c.fault(fake);
    Tap(kTop + "**/worldRankingButton");
    ASSERT_TRUE(RunUntil([] { return NoticePanel::Instance != nullptr; })) << c.what;
    EXPECT_FALSE(world.IsOpen("WaitingPanel")) << c.what;
    world.Run(1);
    EXPECT_EQ(world.Text("GameCanvas/NoticePanel/**/titleText"), "エラー") << c.what;
    EXPECT_EQ(world.Text("GameCanvas/NoticePanel/**/bodyText"), c.body) << c.what;
    EXPECT_EQ(RankingTenkaPanel::Instance, nullptr) << c.what;
    // Waits up to 120 frames for the notice to finish opening before the backdrop is tapped to
    // close it.
    for (int i = 0; i < 120 && NoticePanel::Instance->State() != WindowPanelBase::kState::Shown; ++i)
      world.Frames(1);
    world.TapBackdrop();
    world.Run(1.5);
    // A second notice for the same failure would have taken the place of the first, and Instance
    // would not be null.
    EXPECT_EQ(NoticePanel::Instance, nullptr) << c.what << ": one notice only";
    EXPECT_EQ(Records(), records) << c.what;
    // Without these two the fault would carry over, and the next case would end in the wrong error
    // code. Season number 0 is the one that lets the chain go past its season check.
    fake.SetFault({});
    fake.SetSeasonNum(0);
  }
}

TEST_F(RankingScreensTest, ARegionRowOpensItsRankingWithMedalsForTheFirstThree) {
  // Added out of order on purpose: 120, 98, 150 and 160 days. The overview must then name the clan
  // of the 98-day record, and the region's ranking must sort them.
  for (const char* record : {"120,徳川家,岡崎城,2024/05/01 10:00", "98,織田家,清洲城,2024/05/02 10:00",
                             "150,今川家,駿府城,2024/05/03 10:00", "160,斎藤家,稲葉山城,2024/05/04 10:00"})
    world.Scene().AddElapsedDaysRankingAndSave(4, record);
  OpenOverview();
  EXPECT_EQ(RowOf(4)->optionText->text, "織田家");
  TapNode(RowOf(4)->detailButton->GetNode());
  world.Run(1.5);
  ASSERT_NE(RankingPanel::Instance, nullptr);
  EXPECT_EQ(world.Text("GameCanvas/RankingPanel/**/areaText"), "東海地方");
  EXPECT_FALSE(world.IsVisible("GameCanvas/RankingPanel/**/noneText"));
  std::vector<std::string> shown;
  for (const auto& child : world.Driver().Find("GameCanvas/RankingPanel/**/Content")->Children()) {
    eng::Node* node = child.get();
    // Skips children of Content that are switched off or have no rank text, since those are not
    // rows.
    if (!node->ActiveSelf() || !node->FindChild("rankText")) continue;
    const bool medal = node->FindChild("rankIcon")->ActiveSelf();
    shown.push_back(node->FindChild("rankText")->Get<eng::Text>()->text + " " +
                    node->FindChild("elapsedDaysText")->Get<eng::Text>()->text + " " +
                    (medal ? node->FindChild("rankIcon")->Get<eng::Image>()->sprite : "-"));
  }
  // Comparing the whole list at once checks the order, the number of rows and the medals together.
  // The fourth row has its icon switched off, which gives "-".
  EXPECT_EQ(shown, (std::vector<std::string>{"1位 98日 ranking/medal_1", "2位 120日 ranking/medal_2",
                                             "3位 150日 ranking/medal_3", "4位 160日 -"}));
}

TEST_F(RankingScreensTest, TheNameEditorShowsTheNewNameOnTheOverviewAsItCloses) {
  OpenOverview();
  Tap(kTop + "**/editNameButton");
  world.Run(1.5);
  ASSERT_NE(NameEditPanel::Instance, nullptr);
  // The first call gives the first word of the name and the second call the other one. The editor
  // joins them with の, then closes by itself while the next frames run.
  NameEditPanel::Instance->DecideWord("新米");
  NameEditPanel::Instance->DecideWord("足軽");
  world.Run(3.5);
  EXPECT_EQ(NameEditPanel::Instance, nullptr);
  EXPECT_EQ(world.Text(kTop + "**/nameText"), "新米の足軽");
  EXPECT_EQ(world.Scene().Record().GetSengokuName(), "新米の足軽");
}

TEST_F(RankingScreensTest, TheTitlesRecordButtonOpensTheOverview) {
  // The record is prepared before the title panel is created, so the panel finds the agreement and
  // the released feature from its first frame.
  world.Scene().Record().AgreeKiyaku();
  world.Scene().Record().AddFeatureReleaseList(902);
  TitlePanel::CreateInstance(&world.Canvas());
  world.Run(1);
  Tap("GameCanvas/TitlePanel/recordButton");
  world.Run(1.5);
  ASSERT_NE(RankingTopPanel::Instance, nullptr);
  EXPECT_EQ(world.Text(kTop + "**/nameText"), "名無しさん");
}

// Names as a hostile server may send them: each is drawn on one line inside its
// cell, markup as typed, and nothing the fonts lack.
TEST_F(RankingScreensTest, HostileNamesStayInsideTheirCellsAsPlainText) {
  Unify(8);
  const std::vector<std::string> names = {
      "天下布武天下布武天下布武天下布武天下布武天下布武",  // 24 full-width characters
      "上杉\u2028謙信\u2029越後",
      "\u0301\u0301\u0308名無し",
      "<size=80><color=red>巨大</color></size>",
      "私用\ue000文字\U0010fffd",
      "WWWWWWWWWWWWWWWWWWWWWWWW",
  };
  json rows = json::array();
  // Scores 901 to 906 are all below the player's 980, so names[i] stands at data index i, and the
  // loop below can look up the original name by index.
  for (size_t i = 0; i < names.size(); ++i)
    rows.push_back(FakeParse::Row(names[i], 901 + static_cast<int>(i), "h" + std::to_string(i)));
  rows.push_back(FakeParse::Row("新米の足軽", 990, world.Scene().Record().GetUserName()));
  fake.SetRows(rows);
  OpenOverview();
  Tap(kTop + "**/worldRankingButton");
  ASSERT_TRUE(RunUntil([] { return RankingTenkaPanel::Instance != nullptr; }));
  world.Run(1.5);
  int checked = 0;
  for (TableViewCellBase* row : RankingTenkaPanel::Instance->rankingTenkaScrollView->Cells()) {
    // The index is also used to read names, so rows after the last of them have to be left out.
    if (!row->GetNode().ActiveSelf() || row->DataIndex() >= static_cast<int>(names.size())) continue;
    const eng::Text& name = *static_cast<RankingTenkaCell*>(row)->nameText;
    SCOPED_TRACE(names[row->DataIndex()]);
    // The text has to fit its cell, yet the font may not go below its minimum size. A name too
    // long even at that size must therefore be shortened.
    EXPECT_LE(name.PreferredWidth(), name.GetNode().Rect().Width()) << name.text;
    const eng::Text& date = *static_cast<RankingTenkaCell*>(row)->dateText;
    EXPECT_LE(date.PreferredWidth(), date.GetNode().Rect().Width())
        << "the time beside it stays in its own cell";
    EXPECT_GE(name.fontSize, RankingTenkaCell::kMinNameFontSize);
    EXPECT_FALSE(name.richText);
    for (const char* gone : {"\u2028", "\u2029", "\ue000", "\U0010fffd"})
      EXPECT_EQ(name.text.find(gone), std::string::npos) << name.text;
    // A combining accent at the start would have no letter to sit on. This name is sent with three
    // such marks in front.
    EXPECT_NE(name.text.rfind("\u0301", 0), 0u) << "no mark without its letter";
    ++checked;
  }
  // Makes sure that every name was on screen and went through the checks, since rows out of view
  // are skipped above.
  EXPECT_EQ(checked, static_cast<int>(names.size()));
  world.Screenshot("RankingTenkaPanel-hostile-names");
}

// Each answer well within the time-out, the chain as a whole past its deadline: the
// busy indicator ends in the network notice.
TEST_F(RankingScreensTest, ABackendTooSlowForTheDeadlineEndsInTheNetworkNotice) {
  Unify(8);
  // One answer at 0.6 is within the timeout of 1, but two in a row take 1.2 and pass the deadline
  // of 1. The limit on the whole chain has to end it, not the limit on a single request.
  eng::Settings::SetOverride("backend_deadline", "1");
  fake.SetFault([](const FakeParse::Request&) -> std::optional<FakeParse::Reply> {
    // One body for every request, with a season number of 0, a result and a count, so the chain
    // isn't stopped early by an answer it can't use.
    return FakeParse::Reply{200, R"({"status":"ok","results":[{"num":0}],"count":1})", 0.6};
  });
  OpenOverview();
  Tap(kTop + "**/worldRankingButton");
  ASSERT_TRUE(RunUntil([] { return NoticePanel::Instance != nullptr; }));
  EXPECT_FALSE(world.IsOpen("WaitingPanel"));
  world.Run(1);
  EXPECT_EQ(world.Text("GameCanvas/NoticePanel/**/bodyText"),
            "インターネットに接続できません。ネットワーク設定を確認してください。 (error code:100)");
  EXPECT_EQ(RankingTenkaPanel::Instance, nullptr);
}

TEST_F(RankingScreensTest, ANewCampaignSendsItsStartingRecordWithoutWaiting) {
  world.StartCampaign(401);
  // Starting the campaign does not wait for the post, so the test waits for it to reach the fake.
  ASSERT_TRUE(RunUntil([&] { return fake.Last("POST").has_value(); }));
  EXPECT_EQ(fake.Last("POST")->Path(), "/parse/classes/StartInfo_2024_05_1_0");
  // Compared as parsed JSON, so the order of the keys doesn't matter, but an extra or missing
  // field fails.
  EXPECT_EQ(json::parse(fake.Last("POST")->body), (json{{"shiroId", 401}, {"shiroName", "稲葉山城"}}));
  EXPECT_FALSE(world.Scene().Record().IsNewGame()) << "the campaign started at once";
}

}  // namespace
