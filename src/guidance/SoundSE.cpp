/*
 * Follows one effect by its handle and removes the node when it ends. The finished flag tells
 * OnDestroy that nothing is left to stop.
 */
#include "guidance/SoundSE.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"

bool SoundSE::IsPlaying() const { return !finished && eng::Audio::Instance().IsPlaying(handle); }

void SoundSE::Update() {
  if (finished || eng::Audio::Instance().IsPlaying(handle)) return;
  finished = true;
  if (callback) {
    // Moved to a local so the running function survives if it sets a new callback.
    std::function<void()> done = std::move(callback);
    done();
  }
  GetNode().Destroy();
}

void SoundSE::OnDestroy() {
  if (!finished) eng::Audio::Instance().StopEffect(handle);
}
