/*
 * Fills a table of SDL_mixer function pointers once and shares it with each caller of Load. Under
 * Emscripten the pointers come from linked functions, elsewhere from a library opened at run time.
 */
#include "engine/audio/MixerLibrary.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace eng {

namespace {

#ifdef __EMSCRIPTEN__
std::optional<MixerLibrary> Bound() {
  MixerLibrary mixer;
#define TOMOKAZE_MIXER_LINKED(name) mixer.name = &Mix_##name;
  TOMOKAZE_MIXER_FUNCTIONS(TOMOKAZE_MIXER_LINKED)
#undef TOMOKAZE_MIXER_LINKED
  return mixer;
}
#else
std::optional<MixerLibrary> Bound() {
  // Static, because the pointers in the table hold only while the library stays loaded.
  static SharedLibrary library("libSDL2_mixer-2.0.so.0");
  MixerLibrary mixer;
  bool bound = library.IsOpen();
// After one failed name the && skips the rest, so a partly filled table is not returned.
#define TOMOKAZE_MIXER_SYMBOL(name) bound = bound && library.Bind(mixer.name, "Mix_" #name);
  TOMOKAZE_MIXER_FUNCTIONS(TOMOKAZE_MIXER_SYMBOL)
#undef TOMOKAZE_MIXER_SYMBOL
  if (bound) return mixer;
  Log::Warning("sound: cannot load SDL_mixer (" + library.Error() + ")");
  return std::nullopt;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Load() {
  // A failure is kept as well, so later calls neither try again nor log again.
  static const std::optional<MixerLibrary> mixer = Bound();
  return mixer ? &*mixer : nullptr;
}

}  // namespace eng
