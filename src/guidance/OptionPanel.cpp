/*
 * Shows both volume levels and steps one per button press. Each press changes the level in
 * GameScene first, then redraws the texts from there, then schedules that channel's sample.
 */
#include "guidance/OptionPanel.h"

#include "engine/scene/Button.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/Text.h"
#include "guidance/SampleSound.h"
#include "hub/GameScene.h"
#include "rules/options/VolumeRule.h"

void OptionPanel::Init() {
  WindowPanel::Init();
  // The samples live on the same nodes as the percent texts, which is where RestartSampleLater
  // looks them up.
  Bind<SampleSound>("changeSEVolumeText");
  Bind<SampleSound>("changeBGMVolumeText");
  changeSEVolumeButton->AddListener([this] { OnClickChangeSEVolumeButton(); });
  changeBGMVolumeButton->AddListener([this] { OnClickChangeBGMVolumeButton(); });
  ShowLevels();
}

void OptionPanel::ShowLevels() {
  const GameScene& scene = GameScene::Get();
  changeSEVolumeText->SetText(VolumeRule::PercentText(scene.GetSEVolLevel()));
  changeBGMVolumeText->SetText(VolumeRule::PercentText(scene.GetBGMVolLevel()));
}

void OptionPanel::OnClickChangeSEVolumeButton() {
  GameScene::Get().ChangeSEVolLevel();
  ShowLevels();
  RestartSampleLater(*changeSEVolumeText);
}

void OptionPanel::OnClickChangeBGMVolumeButton() {
  GameScene::Get().ChangeBGMVolLevel();
  ShowLevels();
  RestartSampleLater(*changeBGMVolumeText);
}

void OptionPanel::RestartSampleLater(eng::Text& text) {
  SampleSound* sample = text.GetNode().Get<SampleSound>();
  // The delay runs on the text's own node, which also holds the sample it restarts.
  eng::DelayedCall(
      text.GetNode(), kSampleDelay, [sample] { sample->Restart(); }, true);
}
