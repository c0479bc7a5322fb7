// The scene controller's volume and ranking-name members: each forwards to the
// rules in guidance/ (VolumeSettings, VolumeRule, SengokuNameRule).
#include "campaign/GameScene.h"
#include "data/MasterData.h"
#include "engine/core/Preferences.h"
#include "guidance/SoundManager.h"
#include "rules/options/SengokuNameRule.h"
#include "rules/options/VolumeSettings.h"

namespace {

// Each call builds a new settings object over the shared preferences, so this file keeps no copy
// of a level that could go stale.
VolumeSettings StoredVolumes() { return VolumeSettings(eng::Preferences::Shared()); }

}  // namespace

void GameScene::InitVolume() {
  // Converts the stored levels to decibels and hands them to the mixer groups; calling it again
  // after Mute brings the sound back.
  SoundManager::SetGroupVolume(SoundManager::kBgmGroup, VolumeRule::Decibels(GetBGMVolLevel()));
  SoundManager::SetGroupVolume(SoundManager::kSeGroup, VolumeRule::Decibels(GetSEVolLevel()));
}

// Changes the group volumes but not the stored levels, so the player's setting survives the mute.
void GameScene::Mute() {
  SoundManager::SetGroupVolume(SoundManager::kBgmGroup, VolumeRule::kMuteDecibels);
  SoundManager::SetGroupVolume(SoundManager::kSeGroup, VolumeRule::kMuteDecibels);
}

int GameScene::GetBGMVolLevel() const { return StoredVolumes().GetBGMVolLevel(); }
int GameScene::GetSEVolLevel() const { return StoredVolumes().GetSEVolLevel(); }

void GameScene::ChangeBGMVolLevel() {
  // The level returned by the change is the one converted, so the setting and the audible volume
  // move together.
  SoundManager::SetGroupVolume(SoundManager::kBgmGroup,
                               VolumeRule::Decibels(StoredVolumes().ChangeBGMVolLevel()));
}

void GameScene::ChangeSEVolLevel() {
  SoundManager::SetGroupVolume(SoundManager::kSeGroup,
                               VolumeRule::Decibels(StoredVolumes().ChangeSEVolLevel()));
}

std::vector<std::string> GameScene::GetNameWordList() const {
  std::vector<SengokuNameRule::CastleWords> castles;
  // Castles are gathered in the order the master data visits them, each with its two words and its
  // two separate reward flags.
  Data().LoopShiroDataItem([&](const ShiroDataItem& shiro) {
    castles.push_back(
        {shiro.Words[0], shiro.Words[1], IsCompRewardObtained(shiro.Id), IsTrueCompRewardObtained(shiro.Id)});
  });
  return SengokuNameRule::BuildWordList(castles);
}
