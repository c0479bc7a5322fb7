/*
 * Loads sounds on first request and keeps them by name until Clear, failures included, so a
 * missing file is searched for and logged once. With a mixer, effects become decoded chunks and
 * music is opened; without one, effects carry only a length and music is null. SetDecoder belongs
 * before the first load, since a cached entry keeps the form it was loaded in.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/MixerLibrary.h"
#include "engine/audio/SoundLength.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {

namespace {

// Bytes per second of PCM in an SDL audio format.
double BytesPerSecond(int frequency, Uint16 format, int channels) {
  // For 44100 Hz, 16 bits and two channels this is 44100 * 2 * 2 = 176400.
  return static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
}

}  // namespace

SoundBank::~SoundBank() { Clear(); }

void SoundBank::Clear() {
  // A non-null chunk or music came from mixer_, so the pointer must still be set when they are
  // freed.
  for (auto& [name, effect] : effects_)
    if (effect && effect->chunk) mixer_->FreeChunk(effect->chunk);
  for (auto& [name, music] : music_)
    if (music) mixer_->FreeMusic(music);
  effects_.clear();
  music_.clear();
}

std::optional<SoundBank::Effect> SoundBank::GetEffect(const std::string& name) {
  auto it = effects_.find(name);
  if (it == effects_.end()) it = effects_.emplace(name, LoadEffect(name)).first;
  return it->second;
}

std::optional<SoundBank::Effect> SoundBank::LoadEffect(const std::string& name) {
  const auto path = Resources::Resolve("Sounds/" + name, {".ogg", ".wav"});
  if (!path) {
    Log::Warning("sound: no assets/Sounds/" + name + ".ogg or .wav");
    return std::nullopt;
  }
  if (mixer_) {
    Mix_Chunk* chunk = mixer_->LoadWAV(path->string().c_str());
    if (!chunk) {
      Log::Warning("sound: cannot decode " + path->string() + ": " + Mix_GetError());
      return std::nullopt;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // LoadWAV converts to the format the device was opened with, so that format, not the file's,
    // turns bytes into seconds: 352800 bytes at 176400 per second last 2 seconds.
    mixer_->QuerySpec(&frequency, &format, &channels);
    return Effect{chunk, chunk->alen / BytesPerSecond(frequency, format, channels)};
  }
  // Without a mixer (headless) the length comes from the file's headers.
  const auto seconds = SoundFileSeconds(*path);
  if (!seconds) {
    Log::Warning("sound: cannot read the length of " + path->string() + "; it counts as finished at once");
    return Effect{nullptr, 0};
  }
  return Effect{nullptr, *seconds};
}

Mix_Music* SoundBank::GetMusic(const std::string& name) {
  if (auto it = music_.find(name); it != music_.end()) return it->second;
  Mix_Music* music = nullptr;
  const auto path = Resources::Resolve("Music/" + name, {".ogg", ".wav"});
  if (!path) {
    Log::Warning("sound: no assets/Music/" + name + ".ogg or .wav");
  } else if (mixer_) {
    music = mixer_->LoadMUS(path->string().c_str());
    if (!music) Log::Warning("sound: cannot open " + path->string() + ": " + Mix_GetError());
  }
  music_[name] = music;
  return music;
}

}  // namespace eng
