#pragma once
// SDL_mixer, loaded when a sound device first opens rather than linked: it brings
// a score of decoder and sound-server libraries that a headless run never uses
// and that the loader would otherwise resolve before every start-up. The browser
// build links it and points the same table at its functions.
#include <SDL2/SDL_mixer.h>

namespace eng {

// The mixer's functions the game calls, each under its name without "Mix_".
// clang-format off
#define TOMOKAZE_MIXER_FUNCTIONS(X) \
  X(Init) \
  X(Quit) \
  X(OpenAudio) \
  X(CloseAudio) \
  X(AllocateChannels) \
  X(QuerySpec) \
  X(LoadWAV) \
  X(LoadMUS) \
  X(FreeChunk) \
  X(FreeMusic) \
  X(PlayChannel) \
  X(PlayMusic) \
  X(HaltChannel) \
  X(HaltMusic) \
  X(Volume) \
  X(VolumeMusic) \
  X(Playing)
// clang-format on

struct MixerLibrary {
#define TOMOKAZE_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
  TOMOKAZE_MIXER_FUNCTIONS(TOMOKAZE_MIXER_MEMBER)
#undef TOMOKAZE_MIXER_MEMBER

  // The loaded mixer, or null when it cannot be loaded (logged the first time).
  static const MixerLibrary* Load();
};

}  // namespace eng
