// A save that cannot be read, as the player meets it at start-up: a question before
// the title offers the last-good copy when it opens, else a fresh start; the
// damaged file is set aside under a dated name, and saving resumes only after an
// answer, and only the question's buttons give one: stray taps on the backdrop do
// nothing. Refusing keeps the file as it is and asks again at the next start.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "campaign/opening/DamagedSaveQuestion.h"
#include "campaign/title/TitlePanel.h"
#include "hub/GameScene.h"
#include "lib/SaveData.h"
#include "progress/ProgressKeys.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* kQuestion = "GameCanvas/YesNoPanel";
constexpr const char* kQuestionText = "GameCanvas/YesNoPanel/windowBg/msgText";
constexpr const char* kYes = "GameCanvas/YesNoPanel/windowBg/yesButton";
constexpr const char* kNo = "GameCanvas/YesNoPanel/windowBg/noButton";
constexpr const char* kTerms = "GameCanvas/KiyakuPanel";
constexpr const char* kDamaged = "%%% damaged %%%";
constexpr const char* kNotice = "GameCanvas/NoticePanel";

// When the last-good copy was written: the 14th of May 2024, 18:05, local time.
const eng::DateTime kCopySavedAt = eng::DateTime::FromParts(2024, 5, 14, 18, 5);

void SetFileTime(const std::filesystem::path& file, const eng::DateTime& local) {
  std::tm parts{};
  parts.tm_year = local.Year() - 1900;
  parts.tm_mon = local.Month() - 1;
  parts.tm_mday = local.Day();
  parts.tm_hour = local.Hour();
  parts.tm_min = local.Minute();
  parts.tm_isdst = -1;
  const auto system = std::chrono::system_clock::from_time_t(std::mktime(&parts));
  std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(system));
}

class DamagedSaveTest : public ::testing::Test {
 protected:
  void Ok(eng::DriverResult result) { ASSERT_TRUE(result) << result.message; }

  std::filesystem::path SaveFile() const { return world.DataDir() / "tessel.log"; }
  std::filesystem::path LastGood() const { return world.DataDir() / "tessel.last-good.log"; }
  // The pinned clock: the 15th of May 2024, 9:30.
  std::filesystem::path SetAside() const { return world.DataDir() / "tessel.damaged-20240515-093000.log"; }

  // A player of 3 plays, then of 4 plays; then the save file is damaged, and the
  // last-good copy too when asked; then the game starts again.
  void DamageAndRestart(bool lastGoodToo) {
    {
      SaveDataBase db(world.DataDir().string() + "/", SaveData::fileName);
      db.SetInt(ProgressKeys::PPKEY__KIYAKU_VERSION, 1);
      db.SetInt(ProgressKeys::PPKEY__SEASON_NUM, 0);
      db.SetInt(ProgressKeys::PPKEY__PLAY_COUNT, 3);
      ASSERT_TRUE(db.Save());
      db.SetInt(ProgressKeys::PPKEY__PLAY_COUNT, 4);
      ASSERT_TRUE(db.Save());
    }
    SetFileTime(LastGood(), kCopySavedAt);
    TestWorld::WriteFile(SaveFile(), kDamaged);
    if (lastGoodToo) TestWorld::WriteFile(LastGood(), kDamaged);
    world.Restart();
  }
  // The question on screen, read once it has settled (and photographed as
  // screens/<photo>.png beside the test run), answered with `button` after stray
  // taps on the dimmed backdrop, above and below the window, that must not answer it.
  std::string Answer(const char* button, const std::string& photo = "") {
    EXPECT_TRUE(world.Driver().WaitFor(kQuestion, 3));
    world.Run(1.2);
    if (!photo.empty()) world.Screenshot(photo);
    for (eng::Vec2 stray : {eng::Vec2{375, 40}, eng::Vec2{60, 1280}, eng::Vec2{375, 40}}) {
      world.Driver().TapAt(stray);
      world.Run(0.5);
    }
    EXPECT_TRUE(world.Driver().Exists(kQuestion)) << "a stray tap answered the question";
    EXPECT_FALSE(world.IsOpen("TitlePanel")) << "the title waits for the answer";
    const std::string text = world.Text(kQuestionText);
    EXPECT_TRUE(world.Driver().Tap(button));
    EXPECT_TRUE(world.Driver().WaitGone(kQuestion, 3));
    return text;
  }

  void WaitForTitleMenu() {
    Ok(world.Driver().WaitFor("GameCanvas/TitlePanel", 5));
    for (double waited = 0; waited < 10 && !(TitlePanel::Instance && TitlePanel::Instance->IsMenuShown());
         waited += 0.1)
      world.Run(0.1);
    ASSERT_TRUE(TitlePanel::Instance && TitlePanel::Instance->IsMenuShown());
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().Launched().Build();
};

}  // namespace

TEST_F(DamagedSaveTest, ADamagedSaveGoesBackToItsLastGoodCopy) {
  DamageAndRestart(false);
  EXPECT_EQ(Answer(kYes, "damaged-save-restore"), DamagedSaveQuestion::RestoreText(kCopySavedAt));
  EXPECT_NE(DamagedSaveQuestion::RestoreText(kCopySavedAt).find("2024/05/14 18:05"), std::string::npos);
  Ok(world.Driver().WaitFor(kNotice, 3));
  world.Run(1.2);
  world.Screenshot("damaged-save-restored");
  EXPECT_EQ(world.Text("GameCanvas/NoticePanel/windowBg/bodyText"),
            DamagedSaveQuestion::RestoredText(kCopySavedAt));
  world.Driver().TapAt({375, 40});
  WaitForTitleMenu();
  EXPECT_FALSE(world.Driver().Exists(kTerms)) << "the player of the last-good copy agreed long ago";
  EXPECT_EQ(world.Text("GameCanvas/TitlePanel/playCountText"), "通算プレイ回数 3回");
  EXPECT_FALSE(SaveData::IsLoadError());
  EXPECT_EQ(TestWorld::ReadFile(SetAside()), kDamaged) << "the damaged file is kept under a dated name";

  world.Restart();
  WaitForTitleMenu();
  EXPECT_FALSE(world.Driver().Exists(kQuestion)) << "the restored save opens";
  EXPECT_EQ(world.Text("GameCanvas/TitlePanel/playCountText"), "通算プレイ回数 3回");
}

TEST_F(DamagedSaveTest, WithADamagedLastGoodCopyTheQuestionOffersAFreshStart) {
  DamageAndRestart(true);
  EXPECT_EQ(Answer(kYes, "damaged-save-start-anew"), DamagedSaveQuestion::kStartAnewText);
  Ok(world.Driver().WaitFor(kTerms, 3));  // a new player
  EXPECT_EQ(TestWorld::ReadFile(SetAside()), kDamaged);
  EXPECT_EQ(TestWorld::ReadFile(LastGood()), kDamaged) << "left as it was";

  Ok(world.Driver().WaitFor("GameCanvas/KiyakuPanel/windowBg/agreeButton", 3));
  world.Run(1);
  Ok(world.Driver().Tap("GameCanvas/KiyakuPanel/windowBg/agreeButton"));
  WaitForTitleMenu();
  SaveDataBase saved(world.DataDir().string() + "/", SaveData::fileName);
  EXPECT_FALSE(saved.IsLoadError()) << "saving resumed";
  EXPECT_EQ(saved.GetInt(ProgressKeys::PPKEY__KIYAKU_VERSION), 1);
}

TEST_F(DamagedSaveTest, RefusingBothLeavesTheFileAsItIsAndAsksAgainNextTime) {
  DamageAndRestart(false);
  EXPECT_EQ(Answer(kNo), DamagedSaveQuestion::RestoreText(kCopySavedAt));
  EXPECT_EQ(Answer(kNo), DamagedSaveQuestion::kStartAnewText);
  Ok(world.Driver().WaitFor(kTerms, 3));
  EXPECT_TRUE(SaveData::IsLoadError()) << "this run saves nothing";
  EXPECT_EQ(TestWorld::ReadFile(SaveFile()), kDamaged);
  EXPECT_FALSE(std::filesystem::exists(SetAside()));

  world.Restart();
  EXPECT_EQ(Answer(kYes), DamagedSaveQuestion::RestoreText(kCopySavedAt));
  Ok(world.Driver().WaitFor(kNotice, 3));
  world.Run(1.2);
  world.Driver().TapAt({375, 40});
  WaitForTitleMenu();
  EXPECT_EQ(world.Text("GameCanvas/TitlePanel/playCountText"), "通算プレイ回数 3回");
}
