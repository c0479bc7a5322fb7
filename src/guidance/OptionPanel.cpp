/*
 * Steps the two volume levels and lets the player hear the result. A press changes the level in
 * the scene, reads it back through ShowLevels and schedules that channel's sample. Each label's
 * node carries both the percentage text and the SampleSound.
 */
#include "guidance/OptionPanel.h"

#include "campaign/GameScene.h"
#include "engine/scene/Button.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/Text.h"
#include "guidance/SampleSound.h"
#include "guidance/VolumeRule.h"

void OptionPanel::Init() {
  WindowPanel::Init();
  changeSEVolumeButton = Bind<eng::Button>("changeSEVolumeButton");
  changeSEVolumeText = Bind<eng::Text>("changeSEVolumeText");
  changeBGMVolumeButton = Bind<eng::Button>("changeBGMVolumeButton");
  changeBGMVolumeText = Bind<eng::Text>("changeBGMVolumeText");
  // The pointers are not kept: RestartSampleLater looks the component up again on the text's node.
  Bind<SampleSound>("changeSEVolumeText");
  Bind<SampleSound>("changeBGMVolumeText");
  changeSEVolumeButton->AddListener([this] { OnClickChangeSEVolumeButton(); });
  changeBGMVolumeButton->AddListener([this] { OnClickChangeBGMVolumeButton(); });
  ShowLevels();
}

void OptionPanel::ShowLevels() {
  const GameScene* scene = GameScene::Instance();
  // Without a scene both labels show the default level.
  const int se = scene ? scene->GetSEVolLevel() : VolumeRule::kDefaultLevel;
  const int bgm = scene ? scene->GetBGMVolLevel() : VolumeRule::kDefaultLevel;
  changeSEVolumeText->SetText(VolumeRule::PercentText(se));
  changeBGMVolumeText->SetText(VolumeRule::PercentText(bgm));
}

void OptionPanel::OnClickChangeSEVolumeButton() {
  if (GameScene* scene = GameScene::Instance()) scene->ChangeSEVolLevel();
  // Reads the stored level back instead of working it out here, so the label cannot differ from
  // what the scene holds.
  ShowLevels();
  RestartSampleLater(*changeSEVolumeText);
}

void OptionPanel::OnClickChangeBGMVolumeButton() {
  if (GameScene* scene = GameScene::Instance()) scene->ChangeBGMVolLevel();
  ShowLevels();
  RestartSampleLater(*changeBGMVolumeText);
}

void OptionPanel::RestartSampleLater(eng::Text& text) {
  SampleSound* sample = text.GetNode().Get<SampleSound>();
  // The delay belongs to the node that also owns the sample, so the captured pointer is not used
  // after that node is gone.
  eng::DelayedCall(text.GetNode(), kSampleDelay, [sample] { sample->Restart(); }, true);
}
