/*
 * Fills a title and body window, plays its sound once shown and runs the callback as it hides.
 * Init with the texts comes before Show, as Open does.
 */
#include "guidance/NoticePanel.h"

#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"

eng::Completion<> NoticePanel::Open(eng::Node* parent, std::string_view title, std::string_view body,
                                    int seId) {
  NoticePanel* notice = CreateInstance(parent);
  notice->Init(title, body, seId);
  notice->Show();
  return notice->Closed();
}

void NoticePanel::Init() { WindowPanel::Init(); }

void NoticePanel::Init(std::string_view titleStr, std::string_view bodyStr, int se, bool disableHyphenation) {
  titleText->SetText(std::string(titleStr));
  // Set before the text, so that the new body is laid out under the chosen rule.
  bodyText->japaneseLineBreak = !disableHyphenation;
  bodyText->SetText(std::string(bodyStr));
  seId = se;
}

void NoticePanel::OnFinishedShowWindow() {
  WindowPanel::OnFinishedShowWindow();
  // 0 is a valid sound number; only negative values are silent.
  if (seId >= 0) SoundManager::TryPlaySE(seId);
}

void NoticePanel::OnHideWindow() {
  WindowPanel::OnHideWindow();
  if (onHideCallback) onHideCallback();
}
