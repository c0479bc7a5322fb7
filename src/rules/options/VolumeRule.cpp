/*
 * Converts a volume level to decibels, a percentage or the next step of the cycle. These
 * conversions pull an out-of-range level to the nearest end, whereas Sanitize replaces it with the
 * default and logs it.
 */
#include "rules/options/VolumeRule.h"

#include "engine/core/Log.h"

namespace {
constexpr float kVolumes[VolumeRule::kNbLevels] = {-80, -20, -10, -5, 0};
}

int VolumeRule::Clamp(int level) {
  if (level < 0) return 0;
  if (level >= kNbLevels) return kNbLevels - 1;
  return level;
}

float VolumeRule::Decibels(int level) { return kVolumes[Clamp(level)]; }

// Level 4 gives 5 % 5 = 0. Clamping first keeps the result in range: -3 counts as 0 and gives 1.
int VolumeRule::NextLevel(int level) { return (Clamp(level) + 1) % kNbLevels; }

int VolumeRule::Sanitize(int storedLevel, const char* key) {
  if (storedLevel >= 0 && storedLevel < kNbLevels) return storedLevel;
  eng::Log::Warning(std::string("volume level ") + std::to_string(storedLevel) + " under " + key +
                    " is out of range; using " + std::to_string(kDefaultLevel));
  return kDefaultLevel;
}

std::string VolumeRule::PercentText(int level) { return std::to_string(Clamp(level) * 25) + "%"; }
