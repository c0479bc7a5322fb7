// The silent mixer times effects by the lengths their files' headers give: they must
// be the lengths the real mixer decodes, or headless runs would wait differently
// from the game.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/SoundLength.h"
#include "engine/core/Paths.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(SoundLength, EveryShippedEffectLastsAsLongAsItDecodes) {
  // Override priority makes the dummy driver win even over an SDL_AUDIODRIVER environment
  // variable, so no sound device is needed.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  // Mix_LoadWAV converts to the format of the open device, so the device must be open before any
  // file is loaded.
  ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // Computed from the format actually opened: 44100 Hz, 2 channels and 16 bits would give 176400
  // bytes a second, so a chunk of 88200 bytes lasts 0.5 s.
  const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(Paths::AssetsDir() / "Sounds")) {
    SCOPED_TRACE(entry.path().string());
    Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const double decoded = chunk->alen / bytesPerSecond;
    // Freed before the assertions below, which leave the test at once when they fail.
    Mix_FreeChunk(chunk);
    const auto fromHeader = SoundFileSeconds(entry.path());
    ASSERT_TRUE(fromHeader.has_value());
    EXPECT_NEAR(*fromHeader, decoded, 0.001);
    ++checked;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  // An empty directory would skip every check above and still pass.
  EXPECT_GT(checked, 0);
}

TEST(SoundLength, FilesThatAreNotSoundHaveNoLength) {
  const fs::path dir = fs::temp_directory_path() / ("tomokaze-sound-length-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // `bytes` is a std::string because some contents hold NUL bytes, which would cut a plain C
  // string short. The opus case starts like a real Ogg page but carries an Opus header, so
  // recognising the container alone is not enough to report a length.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.ogg", ""},
      {"text.ogg", "not a sound at all, just some words"},
      {"cut.ogg", std::string("OggS\0\x02", 6)},
      {"opus.ogg", std::string("OggS") + std::string(22, '\0') + std::string("\x01") + "\x13" + "OpusHead" +
                       std::string(30, '\0')},
      {"text.wav", "RIFF but no more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream is closed at the end of this statement, so the file is complete when it
    // is read back.
    std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
    EXPECT_FALSE(SoundFileSeconds(dir / c.name).has_value());
  }
  EXPECT_FALSE(SoundFileSeconds(dir / "missing.ogg").has_value());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace eng
