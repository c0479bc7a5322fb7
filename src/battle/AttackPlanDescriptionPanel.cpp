/*
 * Fills the technique window from master data in one pass, each early return leaving a finished
 * description. Techniques outside the capture and recruit category get their level's number worked
 * into the text.
 */
#include "battle/AttackPlanDescriptionPanel.h"

#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "rules/siege/AttackPlanText.h"
#include "rules/siege/Siege.h"

void AttackPlanDescriptionPanel::Init() { WindowPanel::Init(); }

void AttackPlanDescriptionPanel::Init(const BushoDataItem& busho, const Siege* siege) {
  GameScene& scene = GameScene::Get();
  // An Icon outside 0 to 1 leaves the sprite as it was instead of indexing past the array.
  if (busho.Icon >= 0 && busho.Icon < static_cast<int>(attackPlanSprites.size()))
    attackPlanIcon->sprite = attackPlanSprites[static_cast<size_t>(busho.Icon)];
  nameText->SetText(scene.GetAttackPlanName(busho));
  const AttackPlanDataItem* plan = scene.Data().GetAttackPlanDataItem(busho.GetAttackPlanId());
  if (!plan) {
    eng::Log::Warning("AttackPlanDescriptionPanel: no technique " + std::to_string(busho.GetAttackPlanId()));
    // The name set above stays; only the description is blanked, so no earlier text lingers.
    descriptionText->SetText("");
    return;
  }
  if (!plan->EqualsCategoryHobakuOrHikinuki()) {
    descriptionText->SetText(AttackPlanText::FormatParam(
        plan->Description, plan->GetParam(scene.Koban().CalcBushoLevel(busho.Id))));
    return;
  }
  // The chance is only told while a leader faces the player: there is nobody to win over otherwise.
  std::string text = plan->Description;
  // A 40 percent chance adds a second line reading "40%".
  if (siege && siege->IsFocusedBusho())
    text += "\n" + std::to_string(siege->GetHikinukiProb(busho, *plan)) + "%";
  descriptionText->SetText(text);
}

void AttackPlanDescriptionPanel::OnHideWindow() { SoundManager::TryPlaySE(kCloseSe); }
