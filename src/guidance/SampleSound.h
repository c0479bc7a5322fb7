#pragma once
// The sound a volume control plays so the player hears the new level, set in the
// options window's template:
//
//   "sampleSound": {"channel": "se", "id": 19}   // effect 19
//   "sampleSound": {"channel": "bgm", "id": 0}   // a short sample of music 0
//
// Both play as effects in their channel's mixer group and belong to the control:
// the game's music player is never touched, and the sample stops when the window
// holding the control goes.
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

class SampleSound : public eng::Component {
 public:
  enum class kChannel { Bgm, Se };

  kChannel channel = kChannel::Se;
  int id = 0;

  // Stops the sample if it still plays and starts it from the beginning.
  void Restart();
  void Stop();
  bool IsPlaying() const;
  uint32_t Handle() const { return playing; }
  void OnDestroy() override;

  // Teaches the template reader the "sampleSound" component; later calls do nothing.
  static void Register();

  std::unique_ptr<eng::Component> Clone() const override;

 private:
  uint32_t playing = 0;  // the sample started last
};
