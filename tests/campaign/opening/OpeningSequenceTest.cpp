// The way from launch to the map as a player meets it, through the headless driver
// on the real game from a fresh data folder: terms, title, region, starting castle,
// newcomers, preparation, the map menu; relaunches that resume the campaign, the
// daily reward, the season change and the feature announcements.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "campaign/title/TitleAnnouncement.h"
#include "campaign/title/TitlePanel.h"
#include "data/GameConstants.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "hub/GameScene.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* kTitle = "GameCanvas/TitlePanel";
constexpr const char* kStart = "GameCanvas/TitlePanel/startButton";
constexpr const char* kAgree = "GameCanvas/KiyakuPanel/windowBg/agreeButton";
constexpr const char* kDisagree = "GameCanvas/KiyakuPanel/windowBg/disagreeButton";
constexpr const char* kNotice = "GameCanvas/NoticePanel";
constexpr const char* kNoticeBody = "GameCanvas/NoticePanel/windowBg/bodyText";
constexpr const char* kNoticeTitle = "GameCanvas/NoticePanel/windowBg/titleText";
constexpr const char* kHelp = "GameCanvas/HelpPanel";
constexpr const char* kMenu = "GameCanvas/MapMenuPanel";
constexpr const char* kPrepare = "GameCanvas/PreparePanel";
constexpr int kInabayama = 401;  // 東海, three warlords start there

// The helpers build on one another: a fresh player must go through AgreeToTerms before
// WaitForTitleMenu can succeed, and StartNewCampaign and ResumeCampaign both begin by tapping a
// start button that is hidden until then.
class OpeningSequenceTest : public ::testing::Test {
 protected:
  eng::HeadlessDriver& Driver() { return world.Driver(); }

  // The assertion leaves only this helper, so after a failed step the failure is recorded with the
  // driver's message and the calling test goes on to its next line.
  void Ok(eng::DriverResult result) { ASSERT_TRUE(result) << result.message; }

  bool ButtonShown(const std::string& name) { return world.IsVisible(std::string(kTitle) + "/" + name); }

  // The title has shown its menu (terms accepted, buttons revealed), and an
  // announcement, if the visit makes one, has had the time to appear.
  void WaitForTitleMenu() {
    Ok(Driver().WaitFor(kTitle, 10));
    // Polls in steps of 0.1 s for at most 10 s. Instance is tested first because there may be no
    // title panel yet.
    for (double waited = 0; waited < 10 && !(TitlePanel::Instance && TitlePanel::Instance->IsMenuShown());
         waited += 0.1)
      world.Run(0.1);
    // The loop also ends when its time runs out, so this check is what tells a shown menu from a
    // time-out.
    ASSERT_TRUE(ButtonShown("startButton"));
    world.Run(0.7);
  }

  void AgreeToTerms() {
    Ok(Driver().WaitFor(kAgree, 5));
    world.Run(1);
    Ok(Driver().Tap(kAgree));
    Ok(Driver().WaitGone("GameCanvas/KiyakuPanel", 5));
  }

  // A notice on screen is read and closed.
  std::string CloseNotice() {
    // An empty string stands for no notice, which lets a caller compare a quiet visit with "" and
    // lets ResumeCampaign call this whether or not one is open.
    if (!Driver().Exists(kNotice)) return "";
    world.Run(1.2);
    // Read before the tap, since the panel is gone afterwards. Title and body are joined by a
    // colon, so one comparison covers both.
    const std::string text = world.Text(kNoticeTitle) + ":" + world.Text(kNoticeBody);
    world.TapBackdrop();
    EXPECT_TRUE(Driver().WaitGone(kNotice, 3));
    return text;
  }

  // From the title: start, region, tutorial 100, the starting castle, the
  // newcomers, the preparation window; ends with the preparation counted up.
  void StartNewCampaign(int region, int castle) {
    Ok(Driver().Tap(kStart));
    Ok(Driver().WaitFor("GameCanvas/SelectAreaPanel", 10));
    world.Run(0.5);
    // The region number completes the button's name: region 4 taps PlayButton4.
    Ok(Driver().Tap("GameCanvas/SelectAreaPanel/**/PlayButton" + std::to_string(region)));
    Ok(Driver().WaitGone(kTitle, 3));
    // Tutorial 100 is expected only while the play count is 0. Waiting for it with any other count
    // would fail the step, so those players go straight on to the castle prompt.
    if (world.Scene().Record().GetPlayCount() == 0) {
      Ok(Driver().WaitFor(kHelp, 5));  // tutorial 100
      Ok(Driver().TapUntilGone(kHelp, 60));
    }
    Ok(Driver().WaitFor("GameCanvas/PromptMessage", 15));
    const std::string shiro = "**/Shiro_" + std::to_string(castle) + "/button";
    Ok(Driver().WaitFor(shiro, 10));
    world.Run(0.5);
    Ok(Driver().Tap(shiro));
    Ok(Driver().WaitFor("GameCanvas/NewComerPanel", 3));
    Ok(Driver().TapUntilGone("GameCanvas/NewComerPanel", 90));
    Ok(Driver().WaitFor(kPrepare, 3));
    // The preparation window ignores a backdrop tap while it is still counting. These four seconds
    // let it finish, so callers can close it with a single TapBackdrop right after this method.
    world.Run(4);
  }

  // The title's start button on a campaign under way: straight to the map.
  void ResumeCampaign() {
    WaitForTitleMenu();
    // An announcement may be open over the title, and it has to go before the start button is
    // tapped.
    CloseNotice();
    Ok(Driver().Tap(kStart));
    Ok(Driver().WaitGone(kTitle, 3));
    // With a campaign under way no region is asked for. If this panel appeared, the stored
    // campaign would have been lost or ended.
    ASSERT_FALSE(Driver().Exists("GameCanvas/SelectAreaPanel"));
    Ok(Driver().WaitFor(kMenu, 10));
  }

  // googletest builds a new fixture for each test, so every test begins with a world of its own.
  // The pinned clock fixes the date that the daily reward is worked out from.
  TestWorld world = TestWorld::Builder().WithPinnedClock().Launched().Build();
};

TEST_F(OpeningSequenceTest, AFirstLaunchAsksForTheTermsAndShowsOnlyStartAndSettings) {
  world.Run(0.2);
  EXPECT_EQ(world.Scene().Record().GetStoredSeasonNum(), 0)
      << "the never stored season is stored as the current one";
  Ok(Driver().WaitFor("GameCanvas/KiyakuPanel", 2));
  EXPECT_FALSE(ButtonShown("startButton"));
  EXPECT_FALSE(ButtonShown("settingButton"));

  world.Run(1);
  Ok(Driver().Tap(kDisagree));
  Ok(Driver().WaitGone("GameCanvas/KiyakuPanel", 3));
  // Two more seconds after the refusal show that the title is really waiting, and not just slow to
  // reveal its buttons.
  world.Run(2);
  EXPECT_FALSE(world.Scene().Record().IsAgreeKiyaku());
  EXPECT_FALSE(ButtonShown("startButton")) << "the title waits for agreement";

  world.TapBackdrop();  // a tap on the waiting title shows the terms again
  AgreeToTerms();
  WaitForTitleMenu();
  EXPECT_TRUE(world.Scene().Record().IsAgreeKiyaku());
  EXPECT_TRUE(ButtonShown("settingButton"));
  for (const char* hidden : {"zukanButton", "recordButton", "itemButton", "shopButton"})
    EXPECT_FALSE(ButtonShown(hidden)) << hidden;
  EXPECT_EQ(world.Text(std::string(kTitle) + "/playCountText"), "通算プレイ回数 0回");
  EXPECT_EQ(world.Text(std::string(kTitle) + "/versionText"), "ver 0.1.0");
  world.Run(1.5);
  EXPECT_FALSE(Driver().Exists(kNotice)) << "no announcement before the first play";
}

TEST_F(OpeningSequenceTest, TheTitleGoesOnOnlyOnceTheTermsWindowIsGone) {
  Ok(Driver().WaitFor(kAgree, 5));
  world.Run(1);
  Ok(Driver().Tap(kAgree));
  ASSERT_TRUE(world.Scene().Record().IsAgreeKiyaku()) << "agreement is stored at the tap";
  // Steps one frame at a time so that not even a single early frame slips by. The limit of 600
  // ends the loop if the window never closes.
  int frames = 0;
  for (; Driver().Exists("GameCanvas/KiyakuPanel") && frames < 600; ++frames) {
    ASSERT_FALSE(ButtonShown("startButton")) << "frame " << frames << " of the closing terms window";
    ASSERT_EQ(world.Scene().GetNode().FindChild("se_14"), nullptr) << "frame " << frames;
    Driver().RunFrame();
  }
  // Without this, a window that vanished at once would pass the loop above with nothing checked.
  EXPECT_GT(frames, 5) << "the terms window takes its time to close";
  WaitForTitleMenu();
  EXPECT_EQ(world.Text(std::string(kTitle) + "/playCountText"), "通算プレイ回数 0回");
}

TEST_F(OpeningSequenceTest, AfterARefusalTheTitleSaysThatATapShowsTheTermsAgain) {
  // The hint belongs only to the time between a refusal and the next showing of the terms, so it
  // is checked before, during and after that span.
  const std::string hint = std::string(kTitle) + "/termsHintText";
  Ok(Driver().WaitFor(kDisagree, 5));
  EXPECT_FALSE(world.IsVisible(hint)) << "not while the terms are on screen";
  world.Run(1);
  Ok(Driver().Tap(kDisagree));
  Ok(Driver().WaitGone("GameCanvas/KiyakuPanel", 3));
  world.Run(0.1);
  EXPECT_TRUE(world.IsVisible(hint));
  EXPECT_EQ(world.Text(hint), "タップすると利用規約をもう一度表示します");
  world.Run(1);
  world.Screenshot("terms-refused");

  world.TapBackdrop();
  Ok(Driver().WaitFor("GameCanvas/KiyakuPanel", 1));
  world.Run(0.1);
  EXPECT_FALSE(world.IsVisible(hint));
  AgreeToTerms();
  WaitForTitleMenu();
  EXPECT_FALSE(world.IsVisible(hint));
}

TEST_F(OpeningSequenceTest, AFirstPlayReachesTheMapMenuWithSevenRice) {
  AgreeToTerms();
  WaitForTitleMenu();

  Ok(Driver().Tap(kStart));
  Ok(Driver().WaitFor("GameCanvas/SelectAreaPanel", 10));
  world.Run(0.5);
  // Closing the region panel cancels only the choice of region, so the start button must work a
  // second time.
  world.TapBackdrop();  // dismissed: the title stays
  Ok(Driver().WaitGone("GameCanvas/SelectAreaPanel", 2));
  EXPECT_TRUE(Driver().Exists(kTitle));

  Ok(Driver().Tap(kStart));
  Ok(Driver().WaitFor("GameCanvas/SelectAreaPanel", 10));
  world.Run(0.5);
  Ok(Driver().Tap("GameCanvas/SelectAreaPanel/**/PlayButton4"));
  Ok(Driver().WaitGone(kTitle, 3));
  EXPECT_EQ(world.Scene().GetAreaId(), 4);
  Ok(Driver().WaitFor("GameCanvas/MapPanel", 10));
  world.Run(0.6);
  EXPECT_TRUE(world.IsVisible("GameCanvas/FrameT"));
  EXPECT_TRUE(world.IsVisible("GameCanvas/FrameB"));

  Ok(Driver().WaitFor(kHelp, 5));  // tutorial 100
  Ok(Driver().TapUntilGone(kHelp, 60));
  EXPECT_TRUE(world.Scene().Record().IsFinishedTutorial(100));
  Ok(Driver().WaitFor("GameCanvas/PromptMessage", 10));
  EXPECT_EQ(world.Text("GameCanvas/PromptMessage/**/messageText"), "開始する城を選んでください。");

  // The castle is stored at the tap, before any newcomer is shown: 0.1 s later the game is no
  // longer new and castle 401 is the only one owned.
  Ok(Driver().Tap("**/Shiro_" + std::to_string(kInabayama) + "/button"));
  world.Run(0.1);
  EXPECT_FALSE(world.Scene().Record().IsNewGame());
  EXPECT_EQ(world.Scene().Record().GetOwnedShiroIdList(), std::vector<int>{kInabayama});
  Ok(Driver().WaitGone("GameCanvas/PromptMessage", 2));
  Ok(Driver().WaitFor("GameCanvas/NewComerPanel", 2));
  world.Run(1.5);
  EXPECT_EQ(world.Text("GameCanvas/NewComerPanel/**/captionText"), "大名");
  Ok(Driver().TapUntilGone("GameCanvas/NewComerPanel", 90));
  EXPECT_TRUE(world.Scene().newComerList.empty());

  Ok(Driver().WaitFor(kPrepare, 3));
  // Half a second in, the count is still running, so this tap must do nothing. The window is
  // looked for again 3.5 s later, when the numbers have settled.
  world.Run(0.5);
  world.TapBackdrop();  // still counting: the window stays
  world.Run(3.5);
  ASSERT_TRUE(Driver().Exists(kPrepare));
  // The two bonuses add up to the rice shown, 6 + 1 = 7, and the record must hold the same 7.
  EXPECT_EQ(world.Text(std::string(kPrepare) + "/**/playCountBonusText"), "6");
  EXPECT_EQ(world.Text(std::string(kPrepare) + "/**/bushoUnlockBonusText"), "1");
  EXPECT_EQ(world.Text(std::string(kPrepare) + "/**/komeText"), "7");
  EXPECT_EQ(world.Scene().Record().GetKomeCount(), 7);
  EXPECT_FALSE(world.IsVisible(std::string(kPrepare) + "/**/komeGroup")) << "no rice ticket held";

  world.TapBackdrop();
  Ok(Driver().WaitGone(kPrepare, 3));
  Ok(Driver().WaitFor(kMenu, 3));
  Ok(Driver().WaitFor(kHelp, 3));  // tutorial 200 on the first arrival at the menu
  Ok(Driver().TapUntilGone(kHelp, 60));
  world.Run(1.5);
  EXPECT_FALSE(Driver().Exists(kNotice)) << "no daily reward before it is released";
  EXPECT_TRUE(Driver().Exists(kMenu));
}

TEST_F(OpeningSequenceTest, ResumingGoesStraightToTheMapAndTheDailyRewardFollowsTheCalendar) {
  AgreeToTerms();
  WaitForTitleMenu();
  StartNewCampaign(4, kInabayama);
  world.TapBackdrop();
  Ok(Driver().WaitFor(kHelp, 5));  // tutorial 200 shown, the player quits before reading it
  // Both features are marked as released directly in the record, so the reward can be tested
  // without the plays that would normally lead up to it.
  world.Scene().Record().AddFeatureReleaseList(TitleAnnouncement::kFeatureDailyReward);
  world.Scene().Record().AddFeatureReleaseList(TitleAnnouncement::kFeatureZukan);

  world.Restart();
  ResumeCampaign();
  EXPECT_EQ(world.Scene().GetAreaId(), 4);
  EXPECT_TRUE(Driver().Exists("**/Shiro_" + std::to_string(kInabayama)));
  Ok(Driver().WaitFor(kHelp, 3));  // tutorial 200 again: it was never read to its end
  Ok(Driver().TapUntilGone(kHelp, 60));
  world.Run(2);
  EXPECT_FALSE(Driver().Exists(kNotice)) << "no daily reward on the visit that shows tutorial 200";
  // Items 100 and 110 are summed because either could be the day's reward. A total of 0 shows that
  // nothing was granted silently.
  EXPECT_EQ(world.Scene().Record().GetNbItems(100) + world.Scene().Record().GetNbItems(110), 0);

  // A day later, on the 16th (even): rice tickets, two as never granted before.
  world.NextDay();
  world.Restart();
  ResumeCampaign();
  Ok(Driver().WaitFor(kNotice, 3));
  EXPECT_EQ(CloseNotice(), "デイリー報酬:お米券を2枚獲得しました！");
  EXPECT_EQ(world.Scene().Record().GetNbItems(100), 2);

  // The same day again: nothing more.
  world.Restart();
  ResumeCampaign();
  world.Run(2);
  EXPECT_FALSE(Driver().Exists(kNotice));

  // The next day, the 17th (odd): three koban tickets.
  world.NextDay();
  world.Restart();
  ResumeCampaign();
  Ok(Driver().WaitFor(kNotice, 3));
  EXPECT_EQ(CloseNotice(), "デイリー報酬:小判券を3枚獲得しました！");
  // Koban tickets are counted under item 110, apart from the two rice tickets granted the day
  // before under item 100.
  EXPECT_EQ(world.Scene().Record().GetNbItems(110), 3);
}

TEST_F(OpeningSequenceTest, AfterAFirstClearTheNextCampaignOpensTheOfferingWithItsTutorial) {
  AgreeToTerms();
  WaitForTitleMenu();
  // Writing the cleared region into the record stands in for playing a campaign to its end. The
  // title announces what it unlocks on the next start.
  world.Scene().Record().AddClearedAreaList(2);
  world.Restart();
  WaitForTitleMenu();
  EXPECT_EQ(CloseNotice(), "機能解放:番付、拡張が解放されました！");

  StartNewCampaign(4, kInabayama);
  world.TapBackdrop();
  // The order matters here: the notice comes first, its tutorial 1000 follows once the notice is
  // closed, and the map menu is reached last.
  Ok(Driver().WaitFor(kNotice, 3));
  EXPECT_EQ(CloseNotice(), "機能解放:献上が解放されました！");
  Ok(Driver().WaitFor(kHelp, 3));  // tutorial 1000
  Ok(Driver().TapUntilGone(kHelp, 60));
  EXPECT_TRUE(world.Scene().Record().IsFinishedTutorial(1000));
  Ok(Driver().WaitFor(kMenu, 3));
}

TEST_F(OpeningSequenceTest, AStoredSeasonOtherThanTheCurrentEndsTheCampaignAndIsAnnounced) {
  AgreeToTerms();
  WaitForTitleMenu();
  // Called directly to get a campaign under way without walking through the region, newcomer and
  // preparation screens.
  world.Scene().OnSelectStartShiro(kInabayama);
  world.Scene().Record().SetSeasonNum(3);
  // Makes sure there is a campaign to end; otherwise finding a new game after the restart would
  // prove nothing.
  ASSERT_FALSE(world.Scene().Record().IsNewGame());

  world.Restart();
  WaitForTitleMenu();
  EXPECT_TRUE(world.Scene().Record().IsNewGame()) << "the campaign of the old season is over";
  EXPECT_EQ(world.Scene().Record().GetStoredSeasonNum(), GameConstants::SEASON_NUM);
  Ok(Driver().WaitFor(kNotice, 2));
  EXPECT_EQ(CloseNotice(), "シーズン0開幕:新たなシーズンが開始されました。");

  Ok(Driver().Tap(kStart));
  Ok(Driver().WaitFor("GameCanvas/SelectAreaPanel", 10));  // a new campaign begins with the region
}

TEST_F(OpeningSequenceTest, FeaturesAreAnnouncedOneVisitAtATimeAndTheirButtonsFollow) {
  AgreeToTerms();
  WaitForTitleMenu();
  // This reference is used only before the first restart. Inside the loop the record is fetched
  // again through world.Scene().
  auto& record = world.Scene().Record();
  record.IncPlayCount();
  record.IncPlayCount();
  record.IncPlayCount();
  struct Visit {
    const char* announced;  // "" for none
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  // The rows are successive visits of one player, so each depends on those before it and they
  // can't be reordered. The item button comes one visit after the daily reward is announced, while
  // the others appear on the visit that announces them. The last row shows that nothing is
  // announced twice.
  const Visit visits[] = {
      {"機能解放:図鑑が解放されました！", {"zukanButton"}, {"itemButton", "recordButton", "shopButton"}},
      {"機能解放:デイリー報酬が解放されました！",
       {"zukanButton"},
       {"itemButton", "recordButton", "shopButton"}},
      {"", {"zukanButton", "itemButton"}, {"recordButton", "shopButton"}},
      {"機能解放:番付、拡張が解放されました！",
       {"zukanButton", "itemButton", "recordButton", "shopButton"},
       {}},
      {"", {"zukanButton", "itemButton", "recordButton", "shopButton"}, {}},
  };
  int n = 0;
  for (const Visit& visit : visits) {
    SCOPED_TRACE("visit " + std::to_string(++n));
    // n has already been raised, so the region is cleared just before the fourth restart, and the
    // fourth row expects what that unlocks.
    if (n == 4) world.Scene().Record().AddClearedAreaList(4);
    world.Restart();
    WaitForTitleMenu();
    const std::string announced = CloseNotice();
    EXPECT_EQ(announced, visit.announced);
    for (const auto& name : visit.shown) EXPECT_TRUE(ButtonShown(name)) << name;
    for (const auto& name : visit.hidden) EXPECT_FALSE(ButtonShown(name)) << name;
  }
}

TEST_F(OpeningSequenceTest, BackToTitleRunsTheOpeningAgainAndResumes) {
  AgreeToTerms();
  WaitForTitleMenu();
  StartNewCampaign(4, kInabayama);
  world.TapBackdrop();
  Ok(Driver().WaitFor(kHelp, 5));
  // Tutorial 200 is read to its end here, so it isn't left pending when the map is reached again.
  Ok(Driver().TapUntilGone(kHelp, 60));

  // Unlike a restart, this returns to the title within the same run, so the map has to be taken
  // down and the opening run again without the game being quit.
  world.Scene().BackToTitle();
  world.Run(0.2);
  EXPECT_FALSE(Driver().Exists("GameCanvas/MapPanel"));
  ResumeCampaign();
  EXPECT_EQ(world.Scene().Record().GetOwnedShiroIdList(), std::vector<int>{kInabayama});
}

}  // namespace
