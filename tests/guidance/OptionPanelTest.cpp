// The options window: each press moves its channel one level round the cycle, the
// new level is heard at once and kept after a restart, and the channel's sample
// starts again a quarter of a second (real time) later.
#include <gtest/gtest.h>

#include "GuidanceWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/scene/Text.h"
#include "guidance/OptionPanel.h"
#include "guidance/SampleSound.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"

namespace {

constexpr double kOpening = 1.1;
// Node paths from the canvas down; renaming a node in the window makes the taps below fail their
// assertions.
const std::string kBgmButton = "GameCanvas/OptionPanel/windowBg/bgmRow/changeBGMVolumeButton";
const std::string kSeButton = "GameCanvas/OptionPanel/windowBg/seRow/changeSEVolumeButton";

class OptionPanelTest : public ::testing::Test {
 protected:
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
  // The cycle wraps from 100% to 0% and then climbs. The second value is the mixer level in
  // decibels, which does not follow the percentage in even steps: 50% is -10, while 0% is -80.
  const std::pair<const char*, float> expected[] = {
      {"0%", -80}, {"25%", -20}, {"50%", -10}, {"75%", -5}, {"100%", 0}};
  // The fifth press is back at 0 dB, which shows that the cycle closes.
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
  // Nothing obtained before the restart is used after it: the scene is fetched again and the
  // window is opened anew.
  world.Restart();
  // Puts the stored levels on the mixer without the options window, so the two volume checks
  // before Open rest on storage alone. One press left the music at 0%, or -80, and two left the
  // effects at 25%, or -20.
  world.Scene().InitVolume();
  EXPECT_FLOAT_EQ(SoundManager::GroupVolume(SoundManager::kBgmGroup), -80);
  EXPECT_FLOAT_EQ(SoundManager::GroupVolume(SoundManager::kSeGroup), -20);
  OptionPanel* options = Open();
  EXPECT_EQ(options->changeBGMVolumeText->text, "0%");
  EXPECT_EQ(options->changeSEVolumeText->text, "25%");
}

// The window's own sample of a channel, read from the control's SampleSound.
SampleSound& Sample(eng::Text* text) { return *text->GetNode().Get<SampleSound>(); }

TEST_F(OptionPanelTest, TheSampleStartsAgainAQuarterSecondOfRealTimeLaterAtAnySpeed) {
  eng::Audio& audio = eng::Audio::Instance();
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    OptionPanel* options = Open();
    // Set after Open so that the opening takes its usual time; it is put back before the next
    // round opens its window.
    eng::Time::SetTimeScale(scale);
    ASSERT_TRUE(world.Driver().Tap(kBgmButton));
    // Run counts game seconds. At scale 2 this runs 0.3 of them, which is 0.15 s of real time; the
    // next run makes it 0.3 s. The two checks so lie on either side of the quarter second at both
    // speeds.
    world.Run(0.15 * scale);
    EXPECT_FALSE(Sample(options->changeBGMVolumeText).IsPlaying()) << "not yet";
    world.Run(0.15 * scale);
    ASSERT_TRUE(Sample(options->changeBGMVolumeText).IsPlaying()) << "the music sample";
    // The music sample is played as an effect but routed to the music group, so it is heard at the
    // level being set.
    EXPECT_EQ(audio.EffectGroup(Sample(options->changeBGMVolumeText).Handle()), eng::MixerGroup::Bgm);

    ASSERT_TRUE(world.Driver().Tap(kSeButton));
    world.Run(0.3 * scale);
    ASSERT_TRUE(Sample(options->changeSEVolumeText).IsPlaying()) << "the effects sample";
    EXPECT_EQ(audio.EffectGroup(Sample(options->changeSEVolumeText).Handle()), eng::MixerGroup::Se);
    eng::Time::SetTimeScale(1);
    // Removed at once and without a hide sequence, so the second round starts with a window of its
    // own.
    OptionPanel::Instance->GetNode().DestroyImmediate();
  }
}

TEST_F(OptionPanelTest, TheMusicSampleLeavesTheGamesMusicAloneAndStopsWithTheWindow) {
  eng::Audio& audio = eng::Audio::Instance();
  OptionPanel* options = Open();  // on the title: no music plays
  ASSERT_TRUE(world.Driver().Tap(kBgmButton));
  world.Run(0.3);
  // The handle names this one playback. A restart gives the sample a new handle, so the old one
  // can be asked about later.
  const uint32_t first = Sample(options->changeBGMVolumeText).Handle();
  ASSERT_TRUE(audio.IsPlaying(first));
  // The sample must not register as the current music, or closing the window would change what the
  // game plays.
  EXPECT_EQ(audio.CurrentMusic(), "") << "the map theme is not started";

  ASSERT_TRUE(world.Driver().Tap(kBgmButton));
  world.Run(0.3);
  EXPECT_FALSE(audio.IsPlaying(first)) << "a press restarts the sample, not a second one";
  const uint32_t second = Sample(options->changeBGMVolumeText).Handle();
  EXPECT_TRUE(audio.IsPlaying(second));

  options->HideAndDestroy();
  world.Run(1);
  ASSERT_FALSE(world.IsOpen("OptionPanel"));
  // The control and its SampleSound went with the window, so options must not be used here; the
  // saved handle is put to the audio engine instead.
  EXPECT_FALSE(audio.IsPlaying(second)) << "the sample goes with the window";
  EXPECT_EQ(audio.CurrentMusic(), "");

  // The second half repeats the press with music already playing, which the sample must neither
  // stop nor replace.
  SoundManager::Instance()->PlayBgm(1);
  options = Open();
  ASSERT_TRUE(world.Driver().Tap(kBgmButton));
  world.Run(0.3);
  EXPECT_EQ(audio.CurrentMusic(), "bgm_1") << "the music that played goes on";
}

}  // namespace
