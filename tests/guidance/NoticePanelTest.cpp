// A notice as the player meets it: it opens, ignores taps until it is in place,
// closes on a backdrop tap, and a new notice replaces an old one at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "GuidanceWorld.h"
#include "campaign/opening/DailyReward.h"
#include "engine/scene/Text.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"

namespace {

// The show sequence: 0.25 s backdrop, 0.25 s window, 0.5 s settle, plus the frame
// each tween waits before it starts; the hide sequence 0.25 s + 0.25 s.
constexpr double kOpening = 1.1;
// The two hide tweens take 0.25 + 0.25 = 0.5 s; the rest leaves room for the frames they wait.
constexpr double kClosing = 0.6;

class NoticePanelTest : public ::testing::Test {
 protected:
  // Leaves the clock alone, so each test picks the moment to act. The callbacks are set up front:
  // shown counts notices whose show has ended, hidden counts those that began to close.
  NoticePanel* Open(const char* title, const char* body, int seId = -1) {
    NoticePanel* notice = NoticePanel::CreateInstance();
    notice->Init(title, body, seId);
    notice->SetOnHideCallback([this] { ++hidden; });
    notice->Show([this] { ++shown; });
    return notice;
  }
  int EffectsPlaying(int id) {
    int n = 0;
    // A playing effect is a child of the scene node named after its id. One that is pending
    // destruction is over although still listed, so it is left out.
    for (const auto& child : world.Scene().GetNode().Children())
      if (child->Name() == "se_" + std::to_string(id) && !child->IsPendingDestroy()) ++n;
    return n;
  }

  GuidanceWorld world;
  int shown = 0;
  int hidden = 0;
};

TEST_F(NoticePanelTest, ABackdropTapBeforeTheWindowIsInPlaceDoesNothingAndOneAfterItCloses) {
  Open("お知らせ", "城を落としました。");
  // At 0.3 s the backdrop is done at 0.25 s but the window needs until about 0.5 s. The second run
  // brings the clock to 0.6 s, when the window is in place but the 0.5 s settle is not over.
  world.Run(0.3);
  world.TapBackdrop();  // the window is still coming in
  world.Run(0.3);
  EXPECT_TRUE(world.IsOpen("NoticePanel"));
  EXPECT_EQ(hidden, 0);

  world.TapBackdrop();  // in place: no dead time while it settles
  // No time runs between the tap and these checks, so the tap itself ends the show and then starts
  // the hide.
  EXPECT_EQ(shown, 1) << "the show ends before the notice starts closing";
  EXPECT_EQ(hidden, 1) << "the on-hide callback runs as the notice starts closing";
  EXPECT_TRUE(world.IsOpen("NoticePanel"));
  world.Run(kClosing);
  EXPECT_FALSE(world.IsOpen("NoticePanel"));
  EXPECT_EQ(NoticePanel::Instance, nullptr);
  // Checked again after the close, as neither callback may run a second time.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 1);
}

TEST_F(NoticePanelTest, TapsOnTheWindowProceedOnlyWithProceedByWindowClick) {
  NoticePanel* notice = Open("献上", "お米をすべて朝廷に献上しました。");
  world.Run(kOpening);
  // The assertion makes sure the tap really reached the text, so the notice staying open is not
  // due to a missed target.
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/NoticePanel/windowBg/bodyText"));
  world.Run(kClosing);
  EXPECT_TRUE(world.IsOpen("NoticePanel"));

  // The setting takes effect on a notice that is already open.
  notice->SetProceedByWindowClick();
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/NoticePanel/windowBg/bodyText"));
  world.Run(kClosing);
  EXPECT_FALSE(world.IsOpen("NoticePanel"));
}

TEST_F(NoticePanelTest, ANewNoticeReplacesTheOldOneAtOnceWithoutItsOnHideOrItsSound) {
  NoticePanel* first = Open("一通目", "まだ開いている途中", 19);
  // The first notice is still opening here, well before the point where it would play sound 19 or
  // count as shown.
  world.Run(0.4);
  int firstHidden = 0;
  first->SetOnHideCallback([&firstHidden] { ++firstHidden; });

  NoticePanel* second = NoticePanel::CreateInstance();
  EXPECT_EQ(NoticePanel::Instance, second);
  EXPECT_EQ(world.Canvas().Children().back().get(), &second->GetNode());
  second->Init("二通目", "こちらが残る");
  // Shown without a callback, so any increase of shown could come only from the replaced notice.
  second->Show();
  // Counted from its own Show, the first notice would be at about 0.4 + 1.3 = 1.7 s, long past its
  // settling, so a leftover sequence would have been noticed.
  world.Run(kOpening + 0.2);
  EXPECT_EQ(firstHidden, 0);
  EXPECT_EQ(shown, 0) << "the replaced notice never settles";
  EXPECT_EQ(EffectsPlaying(19), 0) << "nor plays its sound";
  EXPECT_EQ(world.Driver().ReadText("GameCanvas/NoticePanel/windowBg/titleText"), "二通目");
}

TEST_F(NoticePanelTest, TheSoundStartsWhenTheWindowHasSettledAndMinusOneIsSilent) {
  Open("吉報", "新しい武将が仕官しました。", 19);
  // The settle ends at about 1.0 s, so 0.9 s is just before the sound and the total of 1.1 s just
  // after it.
  world.Run(0.9);
  EXPECT_EQ(EffectsPlaying(19), 0);
  world.Run(kOpening - 0.9);
  EXPECT_EQ(EffectsPlaying(19), 1);
  EXPECT_EQ(shown, 1) << "the Show callback runs once the sound has started";

  NoticePanel::CreateInstance()->Init("静か", "音のない知らせ", -1);
  NoticePanel::Instance->Show();
  world.Run(kOpening);
  // The one counted is the first notice's effect, still playing; a second would mean the silent
  // notice had sounded.
  EXPECT_EQ(EffectsPlaying(19), 1) << "no new effect";
  EXPECT_EQ(EffectsPlaying(0), 0);
  EXPECT_EQ(EffectsPlaying(33), 0);
}

TEST_F(NoticePanelTest, DisableHyphenationWrapsTheBodyPlainly) {
  NoticePanel* notice = Open("献上", "お米をすべて朝廷に献上しました。\n小判券を2枚いただきました。");
  // Japanese line breaking is on unless Init gets true as its fourth argument. Init may be called
  // again on an open notice, and the text keeps its own newline either way.
  EXPECT_TRUE(notice->bodyText->japaneseLineBreak);
  notice->Init("献上", "お米をすべて朝廷に献上しました。\n小判券を2枚いただきました。", 19, true);
  EXPECT_FALSE(notice->bodyText->japaneseLineBreak);
  EXPECT_EQ(notice->bodyText->text, "お米をすべて朝廷に献上しました。\n小判券を2枚いただきました。");
}

}  // namespace

TEST_F(NoticePanelTest, TheSizeTagOfTheExtendedDailyRewardIsSmallerThanTheBody) {
  const std::string body = DailyReward::NoticeText("小判券", 4, true);
  std::smatch tag;
  // Group 1 holds the digits of the tag. The match refers to characters inside body, so body must
  // stay alive and unchanged until the tag is read below.
  ASSERT_TRUE(std::regex_search(body, tag, std::regex("<size=(\\d+)>")));
  world.PaintBackground();
  // Building a std::string gives a null-terminated title; the pointer is valid until the end of
  // this statement.
  NoticePanel* notice = Open(std::string(DailyReward::kNoticeTitle).c_str(), body.c_str());
  world.Run(kOpening);
  EXPECT_LT(std::stof(tag[1].str()), notice->bodyText->fontSize);
  // The path depends on the directory the test is run from.
  const auto photo = std::filesystem::current_path() / "screens" / "notice-daily-reward.png";
  EXPECT_TRUE(world.Driver().Screenshot(photo.string()));
}
