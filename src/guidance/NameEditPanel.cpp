/*
 * Builds a name from two chosen words and saves it to the player's record. The list is filled only
 * when the window has finished showing; its rows then call DecideWord, whose second word leads to
 * SaveAndClose.
 */
#include "guidance/NameEditPanel.h"

#include <memory>

#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/NameEditController.h"
#include "hub/GameScene.h"
#include "lib/Utils.h"
#include "rules/options/SengokuNameRule.h"

void NameEditPanel::Init() {
  WindowPanel::Init();
  nameEditController = BindNode("nameEditController").AddComponent<NameEditController>();
  okButton->AddListener([this] { OnClickOkButton(); });
}

void NameEditPanel::OnClickOkButton() {
  Utils::PlayButtonReaction(okButton->GetNode(), [this] { HideAndDestroy(); });
}

void NameEditPanel::OnFinishedShowWindow() {
  WindowPanel::OnFinishedShowWindow();
  nameEditController->Create();
}

void NameEditPanel::DecideWord(std::string_view word) {
  // Further words can still arrive while the close delay runs; dropping them keeps the saved name
  // and the shown one equal.
  if (decideWordList.size() >= 2) return;
  decideWordList.emplace_back(word);
  if (decideWordList.size() == 1) {
    nameText->SetText(SengokuNameRule::HalfName(decideWordList[0]));
    return;
  }
  nameText->SetText(SengokuNameRule::FullName(decideWordList[0], decideWordList[1]));
  SaveAndClose();
}

void NameEditPanel::SaveAndClose() {
  // Shared with the delayed call so that the block outlives this function. The name is saved from
  // nameText, so DecideWord must set the full name first.
  auto request = std::make_shared<eng::InputBlock>(eng::InputDispatcher::Instance().Block());
  GameScene::Get().Record().SetSengokuName(nameText->text);
  rootCanvasGroup->interactable = false;
  // The delay belongs to the panel: if it is destroyed first, the request goes with it.
  eng::DelayedCall(
      GetNode(), kCloseDelay,
      [this, request] {
        request->Release();
        HideAndDestroy();
      },
      true);
}

void NameEditPanel::OnHideWindow() {
  if (onHideWindow) onHideWindow();
}
