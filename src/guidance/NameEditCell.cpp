#include "guidance/NameEditCell.h"

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "guidance/NameEditPanel.h"
#include "lib/NodeBinding.h"
#include "lib/Utils.h"

void NameEditCell::Bind() {
  NodeBinding binding(GetNode(), "Prefabs/NameEditPanel row");
  wordText = binding.Get<eng::Text>("wordText");
  decideButton = binding.Get<eng::Button>("decideButton");
  decideButton->AddListener([this] { OnClickDecideButton(); });
}

void NameEditCell::UpdateContent(const NameEditData& record) {
  word = record.Word;
  wordText->SetText(word);
}

void NameEditCell::OnClickDecideButton() {
  // The row may show another word by the time the reaction ends: take this one now.
  Utils::PlayButtonReaction(decideButton->GetNode(), [chosen = word] {
    if (NameEditPanel::Instance) NameEditPanel::Instance->DecideWord(chosen);
  });
}
