/*
 * Writes the campaign's history line by line in the Replay routine, while taps steer it through
 * two flags. isSkip shortens the waits and, once set, lets a backdrop tap close the panel; hiding
 * marks that closing has begun. The interactable state of the canvas group guards both ends, so
 * taps count only between the opening animation and the closing fade.
 */
#include "screens/history/HistoryPanel.h"

#include <vector>

#include "engine/scene/Button.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "hub/ScreenRequests.h"
#include "lib/Utils.h"
#include "rewards/GameRewards.h"
#include "rules/records/HistoryLines.h"

HistoryPanel* HistoryPanel::Open(eng::Node& parent, std::string_view closing) {
  HistoryPanel* panel = CreateInstance(&parent);
  // Setting the entry after creation is early enough, since Replay reads it only after its opening
  // animations. An empty one leaves exHistory unset, so no closing line is added.
  if (!closing.empty()) panel->SetExHistory(closing);
  return panel;
}

HistoryPanel* HistoryPanel::OpenFromMapMenu(eng::Node& parent) {
  HistoryPanel* panel = CreateInstance(&parent);
  panel->returnToMapMenu = true;
  return panel;
}

void HistoryPanel::Init() {
  canvasGroup = BindRoot<eng::OpacityGroup>();
  shareButton->AddListener([this] { OnClickShareButton(); });
  GetNode().StartRoutine(Replay(), "HistoryPanel.Replay");
}

eng::Routine HistoryPanel::Replay() {
  titleText->GetNode().SetActive(false);
  shareButton->GetNode().SetActive(false);
  bodyText->SetText("");
  windowBg->Rect().localScale = {1, 0};
  canvasGroup->alpha = 0;
  canvasGroup->interactable = false;
  co_await eng::DoFade(*canvasGroup, 1, kFadeTime);
  co_await eng::DoScaleY(*windowBg, 1, kUnrollTime).SetEase(eng::Ease::OutBack);
  co_await eng::WaitSeconds(kUnrollHold);

  canvasGroup->interactable = true;
  titleText->GetNode().SetActive(true);
  shareButton->GetNode().SetActive(true);
  co_await eng::WaitSeconds(kFadeTime);

  // A local copy: the closing entry added to it is shown but does not enter the campaign's record.
  std::vector<std::string> entries = GameScene::Get().Record().GetHistory();
  if (exHistory) entries.push_back(*exHistory);
  for (const std::string& line : HistoryLines(GameScene::Get().Data()).Lines(entries)) {
    Append(line);
    co_await eng::NextFrame();
    ScrollToBottom();
    // Checked anew for every line, so a tap takes effect from the next check on; the remaining
    // lines then follow frame by frame.
    if (!isSkip) co_await eng::WaitSeconds(kLineDelay);
  }
  // Set here too, so that a player who never tapped can close the finished story with a single
  // tap.
  isSkip = true;
  co_await eng::NextFrame();
  ScrollToBottom();
}

// The body grows with its text, so the scroll view can always reach the last line.
void HistoryPanel::Append(const std::string& line) {
  // The first line goes in without a line break before it, so the text does not start with a blank
  // line.
  bodyText->SetText(bodyText->text.empty() ? line : bodyText->text + "\n" + line);
  eng::RectTransform& body = bodyText->GetNode().Rect();
  const float height = bodyText->PreferredHeight();
  body.SetSize({body.Width(), height});
  if (eng::Node* content = bodyText->GetNode().Parent())
    content->Rect().SetSize({content->Rect().Width(), height});
}

void HistoryPanel::ScrollToBottom() {
  scrollRect->StopMovement();
  scrollRect->SetNormalizedPosition({0, 0});
}

bool HistoryPanel::OnPointerClick(eng::PointerEvent& e) {
  // Taps during the opening or the fade are swallowed, which also keeps Hide from running twice
  // and opening the menu again.
  if (!canvasGroup->interactable || hiding) return true;
  if (!isSkip)
    isSkip = true;
  else if (e.hit == &GetNode())
    Hide();
  return true;
}

void HistoryPanel::Hide() {
  hiding = true;
  // The menu the chronicle replaced comes back beneath it as it fades.
  if (returnToMapMenu)
    GameScene::Opener().Open(ScreenRequest::OpenMapMenu{GetNode().Parent(), GetNode().SiblingIndex()});
  canvasGroup->interactable = false;
  // The panel must outlive the fade, so it is destroyed only in the completion callback.
  eng::DoFade(*canvasGroup, 0, kFadeTime).OnComplete([this] { Destroy(); });
}

void HistoryPanel::OnClickShareButton() {
  Utils::PlayButtonReaction(shareButton->GetNode(),
                            [] { GameRewards::Share(GameScene::Get(), kShareCaption); });
}

void HistoryPanel::OnDestroyed() {
  SimpleInstance::OnDestroyed();
  SoundManager::TryPlaySE(kCloseSe);
}
