#include "engine/audio/Decibel.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Decibel::ToGain(float db) {
  if (!(db > kSilent)) return 0;  // also catches NaN
  return std::min(1.0f, std::pow(10.0f, db / 20.0f));
}

int Decibel::ToMixerVolume(float gain) {
  constexpr int kMaxVolume = 128;  // MIX_MAX_VOLUME, kept here so this header stays SDL-free
  if (!(gain > 0)) return 0;
  return std::clamp(static_cast<int>(std::lround(gain * kMaxVolume)), 0, kMaxVolume);
}

}  // namespace eng
