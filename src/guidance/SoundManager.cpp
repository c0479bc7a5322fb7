/*
 * Turns music and effect ids into resource names, and group names into mixer groups, for the audio
 * engine. PlaySE also hangs a node under the scene controller whose SoundSE holds the effect's
 * handle. PlaySample skips that node and returns the bare handle, so its caller has to stop the
 * sound.
 */
#include "guidance/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"
#include "guidance/SoundSE.h"
#include "hub/GameScene.h"

namespace {

// A name other than kBgmGroup counts as the effects group, so a misspelt one acts on the effects
// without an error.
eng::MixerGroup GroupOf(std::string_view group) {
  return group == SoundManager::kBgmGroup ? eng::MixerGroup::Bgm : eng::MixerGroup::Se;
}

}  // namespace

std::string SoundManager::BgmName(int id) { return "bgm_" + std::to_string(id); }
std::string SoundManager::SeName(int id) { return "se_" + std::to_string(id); }
std::string SoundManager::BgmSampleName(int id) { return BgmName(id) + "_sample"; }

void SoundManager::PlayBgm(int index) { eng::Audio::Instance().PlayMusic(BgmName(index)); }

void SoundManager::FadeOutBgm(float duration, std::function<void()> callback) {
  if (!IsPlayingBgm()) {
    if (callback) callback();
    return;
  }
  eng::Audio::Instance().FadeOutMusic(duration, std::move(callback));
}

bool SoundManager::IsPlayingBgm() const { return !eng::Audio::Instance().CurrentMusic().empty(); }

SoundSE* SoundManager::PlaySE(int index) {
  GameScene* scene = GameScene::Instance();
  // Checked before the effect starts, so no sound begins without a node to carry its handle.
  if (!scene) return nullptr;
  const eng::Audio::EffectHandle handle = eng::Audio::Instance().PlayEffect(SeName(index));
  // Effects belong to the scene: a reload silences them with everything else.
  eng::Node* node = scene->GetNode().CreateChild(SeName(index));
  return node->AddComponent<SoundSE>(handle);
}

// Null can mean no manager or no scene controller, so callers must check before using the result.
SoundSE* SoundManager::TryPlaySE(int index) {
  SoundManager* manager = Instance();
  return manager ? manager->PlaySE(index) : nullptr;
}

uint32_t SoundManager::PlaySample(const std::string& name, std::string_view group) {
  return eng::Audio::Instance().PlayEffect(name, GroupOf(group));
}

void SoundManager::SetGroupVolume(std::string_view group, float decibels) {
  eng::Audio::Instance().SetGroupVolumeDb(GroupOf(group), decibels);
}

float SoundManager::GroupVolume(std::string_view group) {
  return eng::Audio::Instance().GroupVolumeDb(GroupOf(group));
}
