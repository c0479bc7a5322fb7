#include "engine/audio/SoundLength.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace eng {

namespace {

uint64_t LittleEndian(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

std::optional<double> WavSeconds(const std::filesystem::path& path) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &wav, &buffer, &length)) return std::nullopt;
  SDL_FreeWAV(buffer);
  const double bytesPerSecond =
      static_cast<double>(wav.freq) * wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
  if (bytesPerSecond <= 0) return std::nullopt;
  return length / bytesPerSecond;
}

// An Ogg page starts with "OggS"; its granule position (bytes 6..13) counts the
// samples decoded by the end of the page, and the first page holds the Vorbis
// identification header: "\x01vorbis", version, channels, then the sample rate.
std::optional<double> OggVorbisSeconds(const std::vector<unsigned char>& bytes) {
  constexpr size_t kPageHeader = 27;
  if (bytes.size() < kPageHeader || std::memcmp(bytes.data(), "OggS", 4) != 0) return std::nullopt;
  const size_t packet = kPageHeader + bytes[26];  // after the segment table
  if (bytes.size() < packet + 16 || std::memcmp(&bytes[packet], "\x01vorbis", 7) != 0) return std::nullopt;
  const uint64_t rate = LittleEndian(&bytes[packet + 12], 4);
  if (rate == 0) return std::nullopt;
  for (size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
    if (std::memcmp(&bytes[at], "OggS", 4) != 0) continue;
    const auto granule = static_cast<int64_t>(LittleEndian(&bytes[at + 6], 8));
    if (granule < 0) continue;  // -1: no packet ends on this page
    return static_cast<double>(granule) / static_cast<double>(rate);
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> SoundFileSeconds(const std::filesystem::path& path) {
  if (path.extension() == ".wav") return WavSeconds(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  return OggVorbisSeconds(bytes);
}

}  // namespace eng
