/*
 * Fills the hint balloon and closes it from a timer that may outlive it. SetTimer starts HideLater
 * on the scene controller's node, and the shared flag that OnDestroyed clears tells the routine
 * whether the panel can still be used.
 */
#include "guidance/TipsPanel.h"

#include "engine/core/Routine.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"

namespace {

// The flag is held by shared pointer, so it can still be read after the panel itself is gone.
eng::Routine HideLater(float dispTime, std::shared_ptr<bool> alive, TipsPanel* panel,
                       std::function<void()> callback) {
  co_await eng::WaitSeconds(dispTime);
  if (*alive) panel->HideAndDestroy();
  if (callback) callback();
}

}  // namespace

void TipsPanel::Init() { WindowPanel::Init(); }

void TipsPanel::InitMsg(std::string_view msg, bool notDark, float posOfsY) {
  star->GetNode().SetActive(msg.find("★") != std::string_view::npos);
  bodyText->japaneseLineBreak = true;
  bodyText->SetText(std::string(msg));
  // Without notDark the backdrop keeps its current colour and tap setting; nothing here turns them
  // back on.
  if (notDark) {
    rootImage->color.a = 0;
    rootImage->raycastTarget = false;
  }
  SetWindowBgPosOfsY(posOfsY);
}

void TipsPanel::SetTimer(float dispTime, std::function<void()> callback) {
  rootCanvasGroup->interactable = false;
  eng::Scheduler::Instance().Start(&GameScene::Get().GetNode(),
                                   HideLater(dispTime, alive, this, std::move(callback)), "TipsPanel.Timer");
}

void TipsPanel::OnDestroyed() {
  *alive = false;
  WindowPanel::OnDestroyed();
}

void TipsPanel::OnHideWindow() {
  WindowPanel::OnHideWindow();
  SoundManager::TryPlaySE(1);
}
