#pragma once
// What the game above the hub hands it once, before the first scene is built (the
// app does it, InstallGame): the managers that start-up makes and starts after the
// master data, the game's own template components, the sound a panel plays, the
// mixer's two groups, where a campaign's starting record goes, and what runs just
// before the save store opens (the developer menu's button). The hub includes none
// of them, so it sits below every screen; a part left empty is skipped.
#include <functional>
#include <string>
#include <vector>

class GameScene;

struct HubServices {
  struct Manager {
    std::function<void()> create;  // finds the one manager or makes it
    std::function<void()> init;    // runs on every start-up; empty for none
  };
  enum class kMixerGroup { Bgm, Se };

  std::vector<Manager> managers;  // in start-up order
  std::function<void()> registerTemplateComponents;
  std::function<void(int seId)> playSE;
  std::function<void(kMixerGroup group, float decibels)> setGroupVolume;
  std::function<void(int shiroId, const std::string& shiroName)> sendStartInfo;
  std::function<void(GameScene& scene)> beforeStoreOpens;
};
