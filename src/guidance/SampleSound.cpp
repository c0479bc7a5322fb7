/*
 * Plays one sample at a time through SoundManager and keeps its handle, with 0 for none, so that a
 * restart, a stop or the component's destruction can silence it.
 */
#include "guidance/SampleSound.h"

#include "engine/audio/Audio.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateFields.h"
#include "guidance/SoundManager.h"

void SampleSound::Restart() {
  // Must come first: the assignment below overwrites the handle, and the old sample could then no
  // longer be stopped from here.
  Stop();
  playing = channel == kChannel::Bgm
                ? SoundManager::PlaySample(SoundManager::BgmSampleName(id), SoundManager::kBgmGroup)
                : SoundManager::PlaySample(SoundManager::SeName(id), SoundManager::kSeGroup);
}

void SampleSound::Stop() {
  if (playing) eng::Audio::Instance().StopEffect(playing);
  playing = 0;
}

bool SampleSound::IsPlaying() const { return playing && eng::Audio::Instance().IsPlaying(playing); }

void SampleSound::OnDestroy() { Stop(); }

// The handle is not copied, so a clone starts with 0 and destroying it leaves the original's
// sample playing.
std::unique_ptr<eng::Component> SampleSound::Clone() const {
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
