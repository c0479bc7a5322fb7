#pragma once
// Mixer-group volumes are set in decibels: -80 dB (or lower) is silence,
// 0 dB full volume, and linear gain = 10^(dB/20) in between.
namespace eng {

class Decibel {
 public:
  static constexpr float kSilent = -80;

  static float ToGain(float db);
  // SDL_mixer volume (0..128) of a linear gain.
  static int ToMixerVolume(float gain);
};

}  // namespace eng
