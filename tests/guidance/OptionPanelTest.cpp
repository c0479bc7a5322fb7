// The options window: each press moves its channel one level round the cycle, the
// new level is heard at once and kept after a restart, and the channel's sample
// starts again a quarter of a second (real time) later.
#include "guidance/OptionPanel.h"

#include <gtest/gtest.h>

#include "GuidanceWorld.h"
#include "campaign/GameScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"

namespace {

constexpr double kOpening = 1.1;
// Taps find their target by the node path from the canvas down, so renaming a row or button in the
// template breaks these tests.
const std::string kBgmButton = "GameCanvas/OptionPanel/windowBg/bgmRow/changeBGMVolumeButton";
const std::string kSeButton = "GameCanvas/OptionPanel/windowBg/seRow/changeSEVolumeButton";

class OptionPanelTest : public ::testing::Test {
 protected:
  // Runs through the whole opening before returning, so that the taps that follow reach a settled
  // window.
  OptionPanel* Open() {
    OptionPanel* options = OptionPanel::CreateInstance();
    options->Show();
    world.Run(kOpening);
    return options;
  }
  GuidanceWorld world;
};

TEST_F(OptionPanelTest, FivePressesFromFullShowEveryLevelInTurnAndSetTheMixer) {
  OptionPanel* options = Open();
  EXPECT_EQ(options->changeBGMVolumeText->text, "100%");
  EXPECT_EQ(options->changeSEVolumeText->text, "100%");
  // The cycle starts from 100%, so the first press wraps round to 0% and the fifth arrives at 100%
  // again.
  const std::pair<const char*, float> expected[] = {{"0%", -80}, {"25%", -20}, {"50%", -10}, {"75%", -5}, {"100%", 0}};
  for (const auto& [text, db] : expected) {
    ASSERT_TRUE(world.Driver().Tap(kBgmButton));
    EXPECT_EQ(options->changeBGMVolumeText->text, text);
    EXPECT_FLOAT_EQ(SoundManager::GroupVolume(SoundManager::kBgmGroup), db);
    EXPECT_EQ(options->changeSEVolumeText->text, "100%") << "the other channel stays";
  }
}

TEST_F(OptionPanelTest, TheLevelsSurviveARestart) {
  Open();
  ASSERT_TRUE(world.Driver().Tap(kBgmButton));  // 0%
  ASSERT_TRUE(world.Driver().Tap(kSeButton));   // 0%
  ASSERT_TRUE(world.Driver().Tap(kSeButton));   // 25%
  world.Restart();
  // The stored levels reach the mixer through this call, so the two checks below need no options
  // window to be open.
  world.Scene().InitVolume();
  EXPECT_FLOAT_EQ(SoundManager::GroupVolume(SoundManager::kBgmGroup), -80);
  EXPECT_FLOAT_EQ(SoundManager::GroupVolume(SoundManager::kSeGroup), -20);
  OptionPanel* options = Open();
  EXPECT_EQ(options->changeBGMVolumeText->text, "0%");
  EXPECT_EQ(options->changeSEVolumeText->text, "25%");
}

TEST_F(OptionPanelTest, TheSampleStartsAgainAQuarterSecondOfRealTimeLaterAtAnySpeed) {
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    Open();
    eng::Time::SetTimeScale(scale);
    // Another music has to be playing first, otherwise the change to the sample "bgm_0" could not
    // be seen.
    SoundManager::Instance()->PlayBgm(1);
    ASSERT_TRUE(world.Driver().Tap(kBgmButton));
    // Run counts game time, so the factor keeps each step at 0.15 s of real time. At scale 2 the
    // step is 0.3 s of game time: a delay wrongly measured in game time would already be over and
    // fail the next check. After the second step 0.3 s of real time have passed, beyond the
    // quarter second.
    world.Run(0.15 * scale);
    EXPECT_EQ(eng::Audio::Instance().CurrentMusic(), "bgm_1") << "not yet";
    world.Run(0.15 * scale);
    EXPECT_EQ(eng::Audio::Instance().CurrentMusic(), "bgm_0") << "the music sample, from its start";

    ASSERT_TRUE(world.Driver().Tap(kSeButton));
    world.Run(0.15 * scale);
    EXPECT_EQ(world.Scene().GetNode().FindChild("se_19"), nullptr);
    world.Run(0.15 * scale);
    EXPECT_NE(world.Scene().GetNode().FindChild("se_19"), nullptr) << "the effects sample";
    // The time scale outlives the window, so it goes back to 1 before the next pass opens its own.
    // Destroying the window at once spares the wait for its closing.
    eng::Time::SetTimeScale(1);
    OptionPanel::Instance->GetNode().DestroyImmediate();
  }
}

}  // namespace
