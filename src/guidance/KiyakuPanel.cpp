/*
 * Loads the terms into the body when the panel starts and wires the two buttons, which both close
 * it; only agreeing writes to the player's record.
 */
#include "guidance/KiyakuPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"

void KiyakuPanel::Init() {
  WindowPanel::Init();
  agreeButton->AddListener([this] { OnClickAgreeButton(); });
  disagreeButton->AddListener([this] { OnClickDisagreeButton(); });
}

void KiyakuPanel::Start() {
  if (std::optional<std::string> text = eng::Resources::LoadText(kTextResource)) {
    bodyText->SetText(std::move(*text));
    FitBodyToText();
  } else {
    eng::Log::Error("KiyakuPanel: the terms text \"kiyaku\" is missing");
  }
  SoundManager::TryPlaySE(6);
}

// The body grows to its text so its scroll view can reach the last line.
void KiyakuPanel::FitBodyToText() {
  // The height is measured from the text already set, so this must follow SetText. Sizes only
  // grow: a text 900 high in a body of 400 and a parent of 600 makes both 900, while one of 300
  // changes neither.
  eng::RectTransform& rect = bodyText->GetNode().Rect();
  const float height = bodyText->PreferredHeight();
  if (height > rect.Height()) rect.SetSize({rect.Width(), height});
  if (eng::Node* content = bodyText->GetNode().Parent()) {
    eng::RectTransform& c = content->Rect();
    if (height > c.Height()) c.SetSize({c.Width(), height});
  }
}

void KiyakuPanel::OnClickAgreeButton() {
  SoundManager::TryPlaySE(0);
  GameScene::Get().Record().AgreeKiyaku();
  HideAndDestroy();
}

void KiyakuPanel::OnClickDisagreeButton() {
  SoundManager::TryPlaySE(0);
  HideAndDestroy();
}
