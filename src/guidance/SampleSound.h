#pragma once
// The sound a volume control plays so the player hears the new level, set in the
// options window's template:
//
//   "sampleSound": {"channel": "se", "id": 19}   // an effect
//   "sampleSound": {"channel": "bgm", "id": 0}   // the music, started again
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

  // Teaches the template reader the "sampleSound" component; later calls do nothing.
  static void Register();

  std::unique_ptr<eng::Component> Clone() const override;

 private:
  uint32_t playing = 0;  // the effect started last, if the channel is effects
};
