#pragma once
// The music and sound-effect service every screen uses. Music id 0 is the map
// theme, 1 the siege theme (assets/Music/bgm_<id>.ogg); effects are
// assets/Sounds/se_<id>.ogg (0 the button, 1 closing, 19 good news, 33 bad news...).
// Music plays in the mixer group "BGMVol", effects in "SEVol", each set in
// decibels from the player's volume levels (GameScene::InitVolume).
//
// Headless runs use a silent mixer that still reports effects finished on time.
//
// The manager keeps no state of its own on its node: the one music player is the
// audio engine's, and each playing effect is a node carrying a SoundSE.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lib/SingletonBehaviour.h"

class SoundSE;

class SoundManager : public SingletonBehaviour<SoundManager> {
 public:
  static constexpr std::string_view kTypeName = "SoundManager";
  static constexpr std::string_view kBgmGroup = "BGMVol";
  static constexpr std::string_view kSeGroup = "SEVol";

  // Replaces the music: the current player stops, music `index` starts at once.
  void PlayBgm(int index);
  // Fades the music out over `duration` seconds, then runs `callback`; the faded
  // player stays (silent) until the next PlayBgm. Without music the callback runs
  // at once, so a caller waiting for it never hangs.
  void FadeOutBgm(float duration, std::function<void()> callback = {});
  bool IsPlayingBgm() const;
  // Effect `index`, started at once, while the scene controller exists (null otherwise).
  SoundSE* PlaySE(int index);

  // PlaySE through the manager when there is one (panels closing during a reload).
  static SoundSE* TryPlaySE(int index);
  // A sample the caller owns and stops (the options window's): the sound resource
  // `name` played as an effect in mixer group `group`, outside the scene's effects.
  static uint32_t PlaySample(const std::string& name, std::string_view group);
  // Sets a mixer group's volume in decibels (-80 silent, 0 full).
  static void SetGroupVolume(std::string_view group, float decibels);
  static float GroupVolume(std::string_view group);

  static std::string BgmName(int id);        // "bgm_<id>": assets/Music/bgm_<id>.ogg
  static std::string SeName(int id);         // "se_<id>": assets/Sounds/se_<id>.ogg
  static std::string BgmSampleName(int id);  // "bgm_<id>_sample": assets/Sounds/bgm_<id>_sample.ogg
};
