#pragma once
// Music and sound effects, in two mixer groups (BGM and SE) whose volumes are set
// in decibels.
//
// One music player at a time: PlayMusic replaces the current one; FadeOutMusic
// fades it to silence over game seconds and leaves it in place, silent, until the
// next PlayMusic. Any number of effects play at once; each PlayEffect returns a
// handle whose finished callback runs once the effect has played through.
//
// Drivers: a window opens the sound card, else SDL's dummy driver; if neither opens,
// or when headless, the silent mixer runs: nothing is heard, and effects finish
// after their length on the game clock (so sequences that wait for a sound keep
// their timing when a headless run fast-forwards). Until Unlock (the player's first
// tap, as phones and browsers demand) music waits and effects are timed silently.
//
// Files by resource name: PlayEffect("se_19") plays assets/Sounds/se_19.ogg (or
// .wav), PlayMusic("bgm_0") assets/Music/bgm_0.ogg (or .wav). A missing file is
// logged once and its effect finishes on the next Update.
// SDL-free header: screens include it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class SoundBank;
struct MixerLibrary;

enum class MixerGroup { Bgm, Se };

class Audio {
 public:
  enum class Output { Device, Silent };
  enum class Driver { Closed, Device, Dummy, Silent };
  using EffectHandle = uint32_t;  // 0 is no effect
  using Callback = std::function<void()>;

  static Audio& Instance();
  ~Audio();

  // Device: the sound card, else the dummy driver, else silent. Silent: headless.
  Driver Open(Output output);
  void Close();
  Driver ActiveDriver() const { return driver_; }

  void Unlock();
  bool IsUnlocked() const { return unlocked_; }

  // -80 dB or less is silence, 0 dB full volume.
  void SetGroupVolumeDb(MixerGroup group, float db);
  float GroupVolumeDb(MixerGroup group) const;

  // --- music ------------------------------------------------------------------
  void PlayMusic(const std::string& name, bool loop = true);
  // With no music playing, `done` runs on the next Update.
  void FadeOutMusic(float seconds, Callback done = {});
  void StopMusic();
  // The current music's name; empty when there is none.
  const std::string& CurrentMusic() const { return music_.name; }
  // 1 until a fade starts, 0 once it has ended.
  float MusicFadeLevel() const { return music_.fade; }

  // --- effects ----------------------------------------------------------------
  // In the effects group, or in the music group for a sample of the music (the
  // options window lets the player hear the music level without the music).
  EffectHandle PlayEffect(const std::string& name, MixerGroup group = MixerGroup::Se);
  // The group the effect plays in; nothing once it has finished.
  std::optional<MixerGroup> EffectGroup(EffectHandle effect) const;
  // Replaces the effect's callback; nothing happens for an effect that has finished.
  void SetOnFinished(EffectHandle effect, Callback callback);
  bool IsPlaying(EffectHandle effect) const;
  // Stops it; its finished callback runs on the next Update.
  void StopEffect(EffectHandle effect);
  // Drops every effect without running callbacks (the scene that waited is gone).
  void StopAllEffects();

  // Once per frame with the game clock's delta: fades, silent timers, finished callbacks.
  void Update(float deltaSeconds);

 private:
  struct EffectState {
    EffectHandle handle = 0;
    MixerGroup group = MixerGroup::Se;
    int channel = -1;      // a mixer channel, or -1: timed silently
    double remaining = 0;  // seconds, for silent ones
    bool stopped = false;
    Callback onFinished;
  };
  struct MusicState {
    std::string name;
    bool loop = true;
    bool started = false;  // handed to the mixer (after unlock, on a device)
    float fade = 1;
    float fadeSeconds = 0;
    float fadeElapsed = 0;
    bool fading = false;
    std::vector<Callback> onFaded;
  };

  Audio();
  bool PlaysOnDevice() const;
  void StartMusicOnDevice();
  void ApplyMusicVolume();
  int FreeChannel();
  bool Finished(EffectState& effect, float deltaSeconds);
  void UpdateFade(float deltaSeconds);

  Driver driver_ = Driver::Closed;
  const MixerLibrary* mixer_ = nullptr;  // loaded when a device was asked for
  bool unlocked_ = false;
  float bgmDb_ = 0;
  float seDb_ = 0;
  std::unique_ptr<SoundBank> bank_;
  MusicState music_;
  std::vector<EffectState> effects_;
  std::vector<bool> channelBusy_;
  std::vector<Callback> ready_;  // callbacks to run at the next Update, reused
  EffectHandle nextHandle_ = 1;
};

}  // namespace eng
