// The scene controller's volume and ranking-name members: each forwards to the
// rules in rules/options/ (VolumeSettings, VolumeRule, SengokuNameRule); the mixer
// is the one handed to the hub.
#include "data/MasterData.h"
#include "engine/core/Preferences.h"
#include "hub/GameScene.h"
#include "rules/options/SengokuNameRule.h"
#include "rules/options/VolumeSettings.h"

namespace {

// Forwards volume and word-list requests to the option rules and sends resulting volumes to the
// hub's mixer. Every call makes a new VolumeSettings over the shared preferences, so no level is
// cached here.
VolumeSettings StoredVolumes() { return VolumeSettings(eng::Preferences::Shared()); }

void SetGroupVolume(HubServices::kMixerGroup group, float decibels) {
  // The mixer hook may be unset, and calling an empty std::function throws, so the change is then
  // skipped.
  if (GameScene::GetServices().setGroupVolume) GameScene::GetServices().setGroupVolume(group, decibels);
}

}  // namespace

void GameScene::InitVolume() {
  SetGroupVolume(HubServices::kMixerGroup::Bgm, VolumeRule::Decibels(GetBGMVolLevel()));
  SetGroupVolume(HubServices::kMixerGroup::Se, VolumeRule::Decibels(GetSEVolLevel()));
}

// Leaves the stored levels alone, so a later InitVolume brings the previous volumes back.
void GameScene::Mute() {
  SetGroupVolume(HubServices::kMixerGroup::Bgm, VolumeRule::kMuteDecibels);
  SetGroupVolume(HubServices::kMixerGroup::Se, VolumeRule::kMuteDecibels);
}

int GameScene::GetBGMVolLevel() const { return StoredVolumes().GetBGMVolLevel(); }
int GameScene::GetSEVolLevel() const { return StoredVolumes().GetSEVolLevel(); }

void GameScene::ChangeBGMVolLevel() {
  SetGroupVolume(HubServices::kMixerGroup::Bgm, VolumeRule::Decibels(StoredVolumes().ChangeBGMVolLevel()));
}

void GameScene::ChangeSEVolLevel() {
  SetGroupVolume(HubServices::kMixerGroup::Se, VolumeRule::Decibels(StoredVolumes().ChangeSEVolLevel()));
}

// Collects one entry per castle, in the order the master data is walked, pairing its two words
// with the player's two completion rewards for that castle.
std::vector<std::string> GameScene::GetNameWordList() const {
  std::vector<SengokuNameRule::CastleWords> castles;
  Data().LoopShiroDataItem([&](const ShiroDataItem& shiro) {
    castles.push_back({shiro.Words[0], shiro.Words[1], Record().IsCompRewardObtained(shiro.Id),
                       Record().IsTrueCompRewardObtained(shiro.Id)});
  });
  return SengokuNameRule::BuildWordList(castles);
}
