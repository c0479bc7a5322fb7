#pragma once
// The two volume channels (music and effects) each have five levels, 0 silent to
// 4 full. The options window cycles them; the mixer takes them in decibels.
#include <string>

class VolumeRule {
 public:
  static constexpr int kNbLevels = 5;
  static constexpr int kDefaultLevel = 4;  // a fresh install plays at full volume
  static constexpr float kMuteDecibels = -80;

  // Mixer attenuation of each level: -80, -20, -10, -5 and 0 dB.
  static float Decibels(int level);
  // The next level of the cycle: 0, 1, 2, 3, 4, then 0 again.
  static int NextLevel(int level);
  // A stored level outside 0..4 (a damaged or hand-edited preference file) reads
  // as the default, with a warning, so it can never index past the table.
  static int Sanitize(int storedLevel, const char* key);
  // "0%", "25%", ... "100%": the level as the options window shows it.
  static std::string PercentText(int level);

 private:
  static int Clamp(int level);
};
