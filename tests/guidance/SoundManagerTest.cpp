// Music and effects: one music player at a time, effects that report when they
// have finished (also headless, on the silent mixer), and the two volume channels.
#include <gtest/gtest.h>

#include "GuidanceWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/Preferences.h"
#include "guidance/SoundManager.h"
#include "guidance/SoundSE.h"
#include "hub/GameScene.h"

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManager& Sound() { return *SoundManager::Instance(); }
  GuidanceWorld world;
};

TEST_F(SoundManagerTest, AnEffectReportsOnceWhenItHasPlayedThroughAndItsObjectGoes) {
  int finished = 0;
  SoundSE* effect = Sound().PlaySE(29);
  ASSERT_NE(effect, nullptr);
  // Attached right after PlaySE, before a frame runs, so that even a very short effect is
  // reported.
  effect->SetOnFinishedCallback([&] { ++finished; });
  eng::Node* node = &effect->GetNode();
  EXPECT_EQ(node->Parent(), &world.Scene().GetNode());
  world.Run(0.1);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(effect->IsPlaying());
  // From here on effect and node may point to destroyed objects, so only the counter is read.
  ASSERT_TRUE(world.Driver().WaitGone("**/se_29", 10)) << "the silent mixer still finishes effects";
  EXPECT_EQ(finished, 1);
  // A further second shows that the callback does not come again after the effect's node is gone.
  world.Run(1);
  EXPECT_EQ(finished, 1);
}

TEST_F(SoundManagerTest, SeveralEffectsPlayAtOnceAndAMissingSoundFinishesAtOnce) {
  int finished = 0;
  // There is no sound 12345, yet PlaySE still returns an object. Its end is reported within the
  // next frames and not inside the call, so the callback can be attached in time.
  for (int id : {0, 19, 12345}) Sound().PlaySE(id)->SetOnFinishedCallback([&] { ++finished; });
  // Three frames are enough for the missing sound to finish but too few for the other two.
  world.Driver().RunFrames(3);
  EXPECT_EQ(finished, 1) << "the missing one";
  EXPECT_NE(world.Scene().GetNode().FindChild("se_0"), nullptr);
  EXPECT_NE(world.Scene().GetNode().FindChild("se_19"), nullptr);
}

TEST_F(SoundManagerTest, WithoutTheSceneControllerNoEffectIsMade) {
  // Effects are children of the scene controller's node; without it TryPlaySE returns null and
  // makes nothing.
  world.Scene().GetNode().DestroyImmediate();
  EXPECT_EQ(SoundManager::TryPlaySE(0), nullptr);
}

TEST_F(SoundManagerTest, OneMusicAtATimeAndAFadedMusicStaysUntilTheNext) {
  Sound().PlayBgm(0);
  EXPECT_EQ(eng::Audio::Instance().CurrentMusic(), "bgm_0");
  Sound().PlayBgm(1);
  EXPECT_EQ(eng::Audio::Instance().CurrentMusic(), "bgm_1");
  int faded = 0;
  Sound().FadeOutBgm(1, [&] { ++faded; });
  // The fade lasts 1 s, so 0.8 s is before its end and 0.8 + 0.4 = 1.2 s after it.
  world.Run(0.8);
  EXPECT_EQ(faded, 0);
  world.Run(0.4);
  EXPECT_EQ(faded, 1);
  EXPECT_TRUE(Sound().IsPlayingBgm()) << "silent, but in place";
  // Music that has faded out still holds the single place, and the next PlayBgm takes it over.
  Sound().PlayBgm(0);
  EXPECT_EQ(eng::Audio::Instance().CurrentMusic(), "bgm_0");
}

TEST_F(SoundManagerTest, FadingOutWithoutMusicCallsBackAtOnceSoNoCallerHangs) {
  eng::Audio::Instance().StopMusic();
  int faded = 0;
  Sound().FadeOutBgm(2, [&] { ++faded; });
  // No time has run since the call, so the callback came from inside FadeOutBgm and not after the
  // 2 s.
  EXPECT_EQ(faded, 1);
}

TEST_F(SoundManagerTest, InitVolumeAppliesTheStoredLevelsAndMuteSilencesBoth) {
  // Stored values are level numbers, not percentages: 2 gives -10 dB and 0 gives -80 dB. They are
  // written before InitVolume, which reads them.
  eng::Preferences::Shared().SetInt(GameScene::PPKEY__BGM_VOLUME_LEVEL, 2);
  eng::Preferences::Shared().SetInt(GameScene::PPKEY__SE_VOLUME_LEVEL, 0);
  world.Scene().InitVolume();
  EXPECT_FLOAT_EQ(SoundManager::GroupVolume(SoundManager::kBgmGroup), -10);
  EXPECT_FLOAT_EQ(SoundManager::GroupVolume(SoundManager::kSeGroup), -80);
  world.Scene().Mute();
  EXPECT_FLOAT_EQ(SoundManager::GroupVolume(SoundManager::kBgmGroup), -80);
  // Mute changes the mixer but not the stored level, so InitVolume can bring -10 back.
  world.Scene().InitVolume();
  EXPECT_FLOAT_EQ(SoundManager::GroupVolume(SoundManager::kBgmGroup), -10);
}

TEST_F(SoundManagerTest, WithNoStoredLevelBothChannelsStartAtFullVolume) {
  // Muting first takes the mixer away from 0 dB, so full volume afterwards must come from
  // InitVolume and its default.
  world.Scene().Mute();
  world.Scene().InitVolume();
  EXPECT_FLOAT_EQ(SoundManager::GroupVolume(SoundManager::kBgmGroup), 0);
  EXPECT_FLOAT_EQ(SoundManager::GroupVolume(SoundManager::kSeGroup), 0);
}

}  // namespace
