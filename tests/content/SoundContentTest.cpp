// Levels of every sound file as the game's decoder (SDL_mixer) hands them to the
// mixer: the music at one common loudness with peaks below -1 dBFS, every effect with
// headroom, so that one effect over the music at its loudest never reaches full
// scale. tools/sound/dsp.py masters the files to these figures (docs/sound.md).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "ContentFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr double kMusicLufs = -23, kMusicLufsTolerance = 1;
constexpr double kMusicPeakDb = -1;
constexpr double kEffectPeakDb = -5;

// Decoded samples, stereo interleaved, in -1..1.
struct Sound {
  fs::path path;
  std::vector<float> samples;
};

double Db(double linear) { return 20 * std::log10(std::max(linear, 1e-10)); }

double Peak(const Sound& sound) {
  double peak = 0;
  for (float s : sound.samples) peak = std::max(peak, double(std::fabs(s)));
  return peak;
}

// One biquad of the K-weighting, run over one channel.
struct Biquad {
  double b0, b1, b2, a1, a2;  // normalised by a0
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The high shelf and high pass of ITU-R BS.1770, designed for the mixer's rate from
// the filters' analogue parameters.
std::vector<Biquad> KWeighting() {
  const double pi = std::acos(-1.0);
  double k = std::tan(pi * 1681.974450955533 / kRate), q = 0.7071752369554196;
  const double vh = std::pow(10, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  const Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                     2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  k = std::tan(pi * 38.13547087602444 / kRate), q = 0.5003270373238773;
  a0 = 1 + k / q + k * k;
  const Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  return {shelf, highPass};
}

// Integrated loudness (LUFS) of a stereo sound: K-weighted, 400 ms blocks every
// 100 ms, gated at -70 LUFS and 10 LU below the mean of the blocks above that.
double Loudness(const Sound& sound) {
  const size_t frames = sound.samples.size() / 2;
  std::vector<double> squares(frames, 0);
  for (int ch = 0; ch < 2; ++ch) {
    std::vector<Biquad> filters = KWeighting();
    for (size_t i = 0; i < frames; ++i) {
      double x = sound.samples[2 * i + ch];
      for (Biquad& f : filters) x = f(x);
      squares[i] += x * x;
    }
  }
  const size_t block = kRate * 4 / 10, step = kRate / 10;
  std::vector<double> powers;
  for (size_t start = 0; start + block <= frames; start += step)
    powers.push_back(std::accumulate(squares.begin() + start, squares.begin() + start + block, 0.0) / block);
  const auto lufs = [](double power) { return -0.691 + 10 * std::log10(std::max(power, 1e-20)); };
  const auto meanAbove = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double p : powers)
      if (lufs(p) > gate) sum += p, ++n;
    return n ? sum / n : 0.0;
  };
  return lufs(meanAbove(lufs(meanAbove(-70)) - 10));
}

class SoundContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // decoding only: nothing is heard
    opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
    if (!opened) return;
    for (const char* folder : {"Music", "Sounds"}) {
      for (const auto& entry : fs::directory_iterator(ContentFiles::AssetsDir() / folder)) {
        if (entry.path().extension() != ".ogg") continue;
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str());
        Sound sound{entry.path(), {}};
        if (chunk) {
          const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
          for (Uint32 i = 0; i < chunk->alen / 2; ++i) sound.samples.push_back(pcm[i] / 32768.0f);
          Mix_FreeChunk(chunk);
        }
        (folder == std::string("Music") ? music : effects).push_back(std::move(sound));
      }
    }
  }
  static void TearDownTestSuite() {
    if (opened) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    music.clear();
    effects.clear();
  }
  void SetUp() override { ASSERT_TRUE(opened) << "no audio device to decode with: " << Mix_GetError(); }

  static inline bool opened = false;
  static inline std::vector<Sound> music, effects;
};

TEST_F(SoundContent, MusicPlaysAtOneLoudnessWithPeaksBelowTheLimit) {
  ASSERT_FALSE(music.empty());
  for (const Sound& sound : music) {
    ASSERT_FALSE(sound.samples.empty()) << sound.path << " did not decode";
    EXPECT_NEAR(Loudness(sound), kMusicLufs, kMusicLufsTolerance) << sound.path << " (LUFS)";
    EXPECT_LE(Db(Peak(sound)), kMusicPeakDb) << sound.path << " (dBFS)";
  }
}

TEST_F(SoundContent, EffectsLeaveHeadroomSoNoneOverTheMusicReachesFullScale) {
  ASSERT_FALSE(effects.empty());
  double loudestMusic = 0;
  for (const Sound& sound : music) loudestMusic = std::max(loudestMusic, Peak(sound));
  for (const Sound& sound : effects) {
    ASSERT_FALSE(sound.samples.empty()) << sound.path << " did not decode";
    const double peak = Peak(sound);
    EXPECT_LE(Db(peak), kEffectPeakDb) << sound.path << " (dBFS)";
    EXPECT_LT(peak + loudestMusic, 1.0) << sound.path << " over the music's loudest moment";
  }
}

// The measure itself: a 1 kHz sine of amplitude 0.5 in both channels reads -6.02 LUFS
// (as a full-scale sine in one channel reads -3.01); silence in the middle is gated out.
TEST(SoundLevels, LoudnessOfASineAndGatingOfSilence) {
  const double pi = std::acos(-1.0);
  Sound sine{"sine", {}}, gapped{"gapped", {}};
  for (int i = 0; i < kRate * 4; ++i) {
    const float s = float(0.5 * std::sin(2 * pi * 1000 * i / kRate));
    sine.samples.insert(sine.samples.end(), {s, s});
    const float g = i >= kRate && i < kRate * 3 ? 0.0f : s;
    gapped.samples.insert(gapped.samples.end(), {g, g});
  }
  EXPECT_NEAR(Loudness(sine), -6.02, 0.1);
  // Ungated, two silent seconds of four would read 3 dB lower.
  EXPECT_NEAR(Loudness(gapped), Loudness(sine), 1.0);
  EXPECT_NEAR(Db(Peak(sine)), -6.02, 0.01);
}

}  // namespace
