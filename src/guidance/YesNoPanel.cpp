/*
 * Asks a yes or no question and reports the answer once its window is destroyed. The buttons just
 * set isYes and start the closing; OnDestroyed then completes the answer and runs the yes action.
 */
#include "guidance/YesNoPanel.h"

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "guidance/TipsPanel.h"
#include "lib/Utils.h"

eng::Completion<bool> YesNoPanel::Ask(eng::Node* parent, std::string_view title, std::string_view msg) {
  YesNoPanel* question = CreateInstance(parent);
  question->SetText(title, msg);
  question->Show();
  return question->answer;
}

void YesNoPanel::Init() {
  WindowPanel::Init();
  yesButton->AddListener([this] { OnClickYesButton(); });
  noButton->AddListener([this] { OnClickNoButton(); });
}

void YesNoPanel::SetText(std::string_view title, std::string_view msg) {
  titleText->SetText(std::string(title));
  msgText->SetText(std::string(msg));
}

void YesNoPanel::OnClickYesButton() {
  Utils::PlayButtonReaction(yesButton->GetNode(), [this] {
    // Set after the reaction, so a window destroyed before this point still answers no.
    isYes = true;
    HideAndDestroy();
  });
}

void YesNoPanel::OnClickNoButton() {
  isYes = false;
  HideAndDestroy();
}

void YesNoPanel::OnPointerClick() {
  if (!answeredByButtonsOnly) WindowPanel::OnPointerClick();
}

void YesNoPanel::OnFinishedShowWindow() {
  WindowPanel::OnFinishedShowWindow();
  // The title text alone picks the offering question; a question with another title gets no hint.
  if (titleText->text != kOfferingTitle) return;
  TipsPanel* tips = TipsPanel::CreateInstance();
  // Passing true for notDark keeps the balloon's backdrop from taking the taps meant for the yes
  // and no buttons.
  tips->InitMsg(kOfferingTip, true, kOfferingTipOffsetY);
  tips->Show();
}

void YesNoPanel::OnHideWindow() {
  WindowPanel::OnHideWindow();
  if (TipsPanel::Instance) TipsPanel::Instance->HideAndDestroy();
  SoundManager::TryPlaySE(1);
}

void YesNoPanel::OnDestroyed() {
  WindowPanel::OnDestroyed();
  // The answer completes before the yes action starts, and for no the action is dropped without
  // running.
  answer.Complete(isYes);
  if (isYes && yesCallback) {
    // Taken out first: the callback may open another question.
    std::function<void()> callback = std::move(yesCallback);
    callback();
  }
}
