#pragma once
// How long a sound file plays, read from its headers without decoding it: a WAV's
// format and data chunk, an Ogg Vorbis stream's sample rate and the granule
// position of its last page. The silent mixer times effects by it.
#include <filesystem>
#include <optional>

namespace eng {

// Seconds, or nothing when the file is missing or not a WAV or Ogg Vorbis file.
std::optional<double> SoundFileSeconds(const std::filesystem::path& path);

}  // namespace eng
