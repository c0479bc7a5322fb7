/*
 * Plays a channel's sample from its beginning, music directly through the audio engine and effects
 * through SoundManager. Channel and id come from the template; the handle of the last effect is
 * the only running state.
 */
#include "guidance/SampleSound.h"

#include "engine/audio/Audio.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateFields.h"
#include "guidance/SoundManager.h"
#include "guidance/SoundSE.h"

void SampleSound::Restart() {
  eng::Audio& audio = eng::Audio::Instance();
  if (channel == kChannel::Bgm) {
    audio.PlayMusic(SoundManager::BgmName(id));
    return;
  }
  // Stops the previous effect so quick presses do not overlap; 0 means none was started.
  if (playing) audio.StopEffect(playing);
  SoundSE* effect = SoundManager::TryPlaySE(id);
  // Keeps the handle, not the SoundSE pointer, because that component's node destroys itself when
  // the effect ends.
  playing = effect ? effect->Handle() : 0;
}

std::unique_ptr<eng::Component> SampleSound::Clone() const {
  // The playing handle is not copied, so a copy cannot stop the original's effect.
  auto copy = std::make_unique<SampleSound>();
  copy->channel = channel;
  copy->id = id;
  return copy;
}

void SampleSound::Register() {
  static const bool registered = [] {
    eng::LayoutTemplate::RegisterComponent("sampleSound", [](eng::Node& node, eng::TemplateFields& f) {
      auto& sample = *node.AddComponent<SampleSound>();
      f.ReadEnum("channel", {"bgm", "se"}, sample.channel);
      f.Read("id", sample.id);
    });
    return true;
  }();
  (void)registered;
}
