/*
 * Checks effect timing, finish callbacks, music fades and group volumes against short silent WAV
 * files written once for the suite. Each test opens the shared Audio instance in silent or device
 * mode and drives it by calling Update, from which effects report that they have finished. Silent
 * mode lets lengths be measured in game frames, while the device tests unlock the mixer and then
 * read SDL_mixer's own volumes or wait in real time. The instance outlives each test, so TearDown
 * closes it and resets the volumes and the asset directory.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60;

// A mono 16-bit WAV of silence, `seconds` long.
void WriteWav(const std::filesystem::path& path, double seconds, int rate = 22050) {
  // With 0.5 s at 22050 Hz this is 11025 samples, and so 22050 data bytes at two bytes a sample.
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  const uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  // WAV fields are little-endian and these helpers write the host's byte order, so the two agree
  // on a little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
  // data chunk's header make 36, plus the samples.
  u32(36 + dataBytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(dataBytes);
  const std::vector<char> zeros(dataBytes, 0);
  out.write(zeros.data(), zeros.size());
}

class AudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running side by side out of each other's files.
    assets_ = std::filesystem::temp_directory_path() / ("tomokaze-audio-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets_ / "Sounds");
    std::filesystem::create_directories(assets_ / "Music");
    WriteWav(assets_ / "Sounds" / "se_1.wav", 0.5);
    WriteWav(assets_ / "Sounds" / "se_2.wav", 0.25, 44100);
    WriteWav(assets_ / "Music" / "bgm_0.wav", 2.0);
  }
  static void TearDownTestSuite() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // teardown.
    std::error_code ec;
    std::filesystem::remove_all(assets_, ec);
  }
  void SetUp() override { Paths::SetAssetsDir(assets_); }
  void TearDown() override {
    // Closing comes first, so nothing is still playing from this test's assets when the directory
    // is reset.
    audio_.Close();
    audio_.SetGroupVolumeDb(MixerGroup::Bgm, 0);
    audio_.SetGroupVolumeDb(MixerGroup::Se, 0);
    Paths::SetAssetsDir({});
  }

  // Runs frames of the game clock; returns the game time when `done` became true.
  float RunUntil(const bool& done, float limit) {
    // `done` is a reference because a callback sets the caller's variable during Update; a copy
    // would keep the loop running to the limit. If it never turns true, the result is the first
    // frame time at or past `limit`.
    float t = 0;
    while (!done && t < limit) {
      audio_.Update(kFrame);
      t += kFrame;
    }
    return t;
  }

  static std::filesystem::path assets_;
  Audio& audio_ = Audio::Instance();
};

// A static data member that is not inline needs this one definition outside the class.
std::filesystem::path AudioTest::assets_;

TEST_F(AudioTest, EffectsFinishAfterTheirLengthOnTheSilentDriver) {
  ASSERT_EQ(audio_.Open(Audio::Output::Silent), Audio::Driver::Silent);
  struct Case {
    const char* name;
    float seconds;
  };
  for (const Case& c : {Case{"se_1", 0.5f}, Case{"se_2", 0.25f}}) {
    bool done = false;
    const Audio::EffectHandle effect = audio_.PlayEffect(c.name);
    audio_.SetOnFinished(effect, [&] { done = true; });
    const float finishedAt = RunUntil(done, 5);
    EXPECT_TRUE(done) << c.name;
    // 0.5 s is 30 frames and 0.25 s is 15. The margin of one and a half frames allows for a finish
    // seen one frame late through rounding in the summed float steps.
    EXPECT_NEAR(finishedAt, c.seconds, 1.5f * kFrame) << c.name;
    EXPECT_FALSE(audio_.IsPlaying(effect));
  }
}

TEST_F(AudioTest, EffectsOverlapAndFinishInTheOrderTheyEnd) {
  audio_.Open(Audio::Output::Silent);
  std::vector<std::string> finished;
  const auto longer = audio_.PlayEffect("se_1");
  audio_.SetOnFinished(longer, [&] { finished.push_back("se_1"); });
  // Six frames put the second start at 0.1 s, so se_2 ends near 0.35 s and se_1 at 0.5 s, the
  // reverse of their starting order.
  for (int i = 0; i < 6; ++i) audio_.Update(kFrame);
  const auto shorter = audio_.PlayEffect("se_2");
  audio_.SetOnFinished(shorter, [&] { finished.push_back("se_2"); });
  EXPECT_TRUE(audio_.IsPlaying(longer));
  EXPECT_TRUE(audio_.IsPlaying(shorter));
  // One more second is enough for both to end.
  for (int i = 0; i < 60; ++i) audio_.Update(kFrame);
  EXPECT_EQ(finished, (std::vector<std::string>{"se_2", "se_1"}));
}

TEST_F(AudioTest, StoppedAndMissingEffectsReportFinishedOnTheNextUpdate) {
  audio_.Open(Audio::Output::Silent);
  LogCapture log;
  int finished = 0;
  // A name without a file still yields a nonzero handle, so a caller waiting for the end of the
  // sound is not left hanging.
  const auto missing = audio_.PlayEffect("se_404");
  EXPECT_NE(missing, 0u);
  audio_.SetOnFinished(missing, [&] { ++finished; });
  const auto stopped = audio_.PlayEffect("se_1");
  audio_.SetOnFinished(stopped, [&] { ++finished; });
  audio_.StopEffect(stopped);
  EXPECT_FALSE(audio_.IsPlaying(stopped));
  EXPECT_EQ(finished, 0);  // never from inside the call
  audio_.Update(kFrame);
  EXPECT_EQ(finished, 2);
  audio_.Update(kFrame);
  EXPECT_EQ(finished, 2);  // once each
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "se_404"));
}

TEST_F(AudioTest, AFinishedCallbackMayStartTheNextSound) {
  audio_.Open(Audio::Output::Silent);
  bool second = false;
  const auto first = audio_.PlayEffect("se_2");
  // The callback runs inside Update and calls PlayEffect and SetOnFinished again, so Update has to
  // cope with its effects changing while it reports one.
  audio_.SetOnFinished(first, [&] {
    const auto next = audio_.PlayEffect("se_2");
    audio_.SetOnFinished(next, [&] { second = true; });
  });
  const float t = RunUntil(second, 5);
  EXPECT_TRUE(second);
  // Two sounds of 0.25 s in a row make 0.5 s; the margin is wider because each of them may end a
  // frame late.
  EXPECT_NEAR(t, 0.5f, 3 * kFrame);
}

TEST_F(AudioTest, MusicFadesOutOverGameSecondsAndStaysSilentUntilReplaced) {
  audio_.Open(Audio::Output::Silent);
  int faded = 0;
  audio_.PlayMusic("bgm_0");
  audio_.FadeOutMusic(1.0f, [&] { ++faded; });
  // 30 frames are half of the one-second fade, hence a level near 0.5.
  for (int i = 0; i < 30; ++i) audio_.Update(kFrame);
  EXPECT_NEAR(audio_.MusicFadeLevel(), 0.5f, 0.02f);
  EXPECT_EQ(faded, 0);
  // 62 frames in all, two more than the fade needs, so float rounding cannot leave it unfinished.
  for (int i = 0; i < 32; ++i) audio_.Update(kFrame);
  EXPECT_EQ(faded, 1);
  EXPECT_EQ(audio_.MusicFadeLevel(), 0);
  // A finished fade silences the track but leaves it current. Only a new PlayMusic, even of the
  // same name, brings the level back to 1.
  EXPECT_EQ(audio_.CurrentMusic(), "bgm_0");
  for (int i = 0; i < 30; ++i) audio_.Update(kFrame);
  EXPECT_EQ(faded, 1);
  audio_.PlayMusic("bgm_0");
  EXPECT_EQ(audio_.MusicFadeLevel(), 1);
}

TEST_F(AudioTest, FadeCallbacksNeverGetLost) {
  audio_.Open(Audio::Output::Silent);
  int calls = 0;
  audio_.FadeOutMusic(1.0f, [&] { ++calls; });  // nothing playing: runs on the next frame
  EXPECT_EQ(calls, 0);
  audio_.Update(kFrame);
  EXPECT_EQ(calls, 1);
  audio_.PlayMusic("bgm_0");
  // Five seconds cannot run out in the single frame below, so the second call can only come from
  // the replacement.
  audio_.FadeOutMusic(5.0f, [&] { ++calls; });
  audio_.Update(kFrame);
  // The suite writes no bgm_1 file, so the waiter is told even when the replacement has nothing to
  // load.
  audio_.PlayMusic("bgm_1");  // replaced mid-fade: its waiter is told
  audio_.Update(kFrame);
  EXPECT_EQ(calls, 2);
}

TEST_F(AudioTest, DeviceOutputFallsBackToTheDummyDriverAndWaitsForUnlock) {
  const Audio::Driver driver = audio_.Open(Audio::Output::Device);
  // Either driver will do, so the test also runs on a machine without a sound device.
  ASSERT_TRUE(driver == Audio::Driver::Dummy || driver == Audio::Driver::Device);
  EXPECT_FALSE(audio_.IsUnlocked());
  // Locked: effects are timed silently on the game clock.
  bool done = false;
  audio_.SetOnFinished(audio_.PlayEffect("se_1"), [&] { done = true; });
  EXPECT_NEAR(RunUntil(done, 5), 0.5f, 1.5f * kFrame);
  // Unlocked: the mixer plays it, in real time.
  audio_.Unlock();
  done = false;
  const auto effect = audio_.PlayEffect("se_2");
  audio_.SetOnFinished(effect, [&] { done = true; });
  audio_.Update(10);  // game time alone does not end a sound the mixer is playing
  EXPECT_TRUE(audio_.IsPlaying(effect));
  // The mixer plays in real time, so the wait is bounded by the clock at 3 s for a 0.25 s sound.
  // Update is still called in the loop because it delivers the callback.
  const Uint32 start = SDL_GetTicks();
  while (!done && SDL_GetTicks() - start < 3000) {
    SDL_Delay(10);
    audio_.Update(kFrame);
  }
  EXPECT_TRUE(done);
}

TEST_F(AudioTest, GroupVolumesInDecibelsReachTheMixer) {
  audio_.Open(Audio::Output::Device);
  audio_.Unlock();
  audio_.SetGroupVolumeDb(MixerGroup::Se, -20);
  audio_.SetGroupVolumeDb(MixerGroup::Bgm, -10);
  // A volume of -1 only queries. -20 dB is a gain of 0.1, and 0.1 * 128 = 12.8 rounds to 13.
  EXPECT_EQ(Mix_Volume(-1, -1), 13);
  audio_.PlayMusic("bgm_0");
  // -10 dB is a gain of about 0.316, which gives 40 of 128.
  EXPECT_EQ(Mix_VolumeMusic(-1), 40);
  audio_.FadeOutMusic(1.0f);
  for (int i = 0; i < 30; ++i) audio_.Update(kFrame);
  // The fade multiplies the group gain: 0.316 * 0.5 * 128 is about 20.
  EXPECT_NEAR(Mix_VolumeMusic(-1), 20, 1);
  audio_.SetGroupVolumeDb(MixerGroup::Bgm, -80);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_FLOAT_EQ(audio_.GroupVolumeDb(MixerGroup::Bgm), -80);
}

TEST_F(AudioTest, AnEffectInTheMusicGroupPlaysAtTheMusicVolume) {
  audio_.Open(Audio::Output::Device);
  audio_.Unlock();
  audio_.SetGroupVolumeDb(MixerGroup::Se, -20);
  audio_.SetGroupVolumeDb(MixerGroup::Bgm, -10);
  const Audio::EffectHandle sample = audio_.PlayEffect("se_1", MixerGroup::Bgm);
  EXPECT_EQ(audio_.EffectGroup(sample), MixerGroup::Bgm);
  // Without a group argument an effect belongs to Se.
  EXPECT_EQ(audio_.EffectGroup(audio_.PlayEffect("se_2")), MixerGroup::Se);
  // The volume of each busy channel, in the order the effects were started.
  auto busyVolumes = [] {
    std::vector<int> volumes;
    // Mix_AllocateChannels(-1) returns the number of channels without changing it.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
      if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
    return volumes;
  };
  EXPECT_EQ(busyVolumes(), (std::vector<int>{40, 13}));
  audio_.SetGroupVolumeDb(MixerGroup::Se, 0);
  EXPECT_EQ(busyVolumes(), (std::vector<int>{40, 128})) << "the effects level leaves the music sample alone";
  audio_.SetGroupVolumeDb(MixerGroup::Bgm, -80);
  EXPECT_EQ(busyVolumes(), (std::vector<int>{0, 128}));
  audio_.StopEffect(sample);
  // Once stopped, the handle no longer names an effect, so it has no group either.
  EXPECT_EQ(audio_.EffectGroup(sample), std::nullopt);
}

}  // namespace
}  // namespace eng
