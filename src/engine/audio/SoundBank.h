#pragma once
// Sounds by resource name, loaded once: effects decoded whole (assets/Sounds/<name>.ogg
// or .wav), music streamed (assets/Music/<name>.ogg or .wav). Knows each effect's
// length, which the silent mixer times effects by: without a mixer it is read from
// the file's headers, nothing decoded.
#include <SDL2/SDL_mixer.h>

#include <map>
#include <optional>
#include <string>

namespace eng {

struct MixerLibrary;

class SoundBank {
 public:
  struct Effect {
    Mix_Chunk* chunk = nullptr;  // null when no device could decode it
    double seconds = 0;
  };

  SoundBank() = default;
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The mixer when it is open (on some driver), so chunks can be decoded; else null.
  void SetDecoder(const MixerLibrary* mixer) { mixer_ = mixer; }

  // Nothing when the file is missing or unreadable (logged once per name).
  std::optional<Effect> GetEffect(const std::string& name);
  Mix_Music* GetMusic(const std::string& name);
  // Frees everything (before the mixer closes).
  void Clear();

 private:
  std::optional<Effect> LoadEffect(const std::string& name);

  const MixerLibrary* mixer_ = nullptr;
  std::map<std::string, std::optional<Effect>> effects_;
  std::map<std::string, Mix_Music*> music_;
};

}  // namespace eng
