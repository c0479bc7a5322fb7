#include "lib/WindowPanel.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"

void WindowPanelBase::Init() {
  rootCanvasGroup = BindRoot<eng::OpacityGroup>();
  rootImage = BindRoot<eng::Image>();
  rootCanvasGroup->alpha = 0;
  // The backdrop covers the screen from the first frame: a tap while it is still
  // transparent must not press the menu beneath (the attack command under a notice).
  rootCanvasGroup->takesTapsUnseen = true;
  windowBg->alpha = 0;
  const float y = windowBg->GetNode().Rect().LocalPosition().y;
  windowInPosY = y + kSlideDistance;
  windowDispPosY = y;
  windowOutPosY = y - kSlideDistance;
}

void WindowPanelBase::SetWindowBgPosOfsY(float y) {
  windowInPosY += y;
  windowDispPosY += y;
  windowOutPosY += y;
}

void WindowPanelBase::Show(std::function<void()> callback) {
  if (state != kState::Created) {
    eng::Log::Warning(GetNode().Name() + ": Show called twice; ignored");
    return;
  }
  state = kState::Showing;
  showCallback = std::move(callback);
  sequence = eng::Scheduler::Instance().Start(&GetNode(), ShowSequence(), GetNode().Name() + ".Show");
}

eng::Routine WindowPanelBase::ShowSequence() {
  eng::Node& window = windowBg->GetNode();
  rootFade = eng::DoFade(*rootCanvasGroup, 1, kFadeTime);
  co_await rootFade;

  window.Rect().SetLocalPosition({0, windowInPosY});
  windowMove = eng::DoLocalMoveY(window, windowDispPosY, kFadeTime);
  windowFade = eng::DoFade(*windowBg, 1, kFadeTime);
  co_await eng::WaitForAll(windowMove, windowFade);

  // The window is seen whole from here: taps count at once. Those who asked to
  // hear of the window shown hear of it after a short settle, or at the first tap.
  isEnabledPointerClick = true;
  co_await eng::WaitSeconds(kSettleTime);
  FinishShowing();
}

void WindowPanelBase::FinishShowing() {
  state = kState::Shown;
  OnFinishedShowWindow();
  if (auto callback = std::exchange(showCallback, {})) callback();
}

void WindowPanelBase::HideAndDestroy() {
  if (state == kState::Hiding) return;
  // Stopped before the state changes; a show routine left running would later set Shown and enable
  // taps again during the hide.
  StopShowing();
  state = kState::Hiding;
  isEnabledPointerClick = false;
  rootCanvasGroup->interactable = false;
  OnHideWindow();
  sequence = eng::Scheduler::Instance().Start(&GetNode(), HideSequence(), GetNode().Name() + ".Hide");
}

// A window closed while it is still opening stops where it is and leaves from there.
void WindowPanelBase::StopShowing() {
  eng::Scheduler::Instance().Stop(sequence);
  rootFade.Kill();
  windowMove.Kill();
  windowFade.Kill();
}

eng::Routine WindowPanelBase::HideSequence() {
  eng::Node& window = windowBg->GetNode();
  windowMove = eng::DoLocalMoveY(window, windowOutPosY, kFadeTime);
  windowFade = eng::DoFade(*windowBg, 0, kFadeTime);
  co_await eng::WaitForAll(windowMove, windowFade);

  rootFade = eng::DoFade(*rootCanvasGroup, 0, kFadeTime);
  co_await rootFade;

  Destroy();
}

void WindowPanelBase::OnPointerClick() {
  isEnabledPointerClick = false;
  HideAndDestroy();
}

bool WindowPanelBase::OnPointerClick(eng::PointerEvent& e) {
  // The root stops being interactable while hiding and under a timer (TipsPanel).
  if (!isEnabledPointerClick || !rootCanvasGroup->interactable) return true;
  if (!isProceedByWindowClick && e.hit != &GetNode()) return true;
  if (state == kState::Showing) {  // a tap during the settle ends it, then proceeds
    eng::Scheduler::Instance().Stop(sequence);
    const std::weak_ptr<int> alive = lifetime;
    FinishShowing();
    // The show's callback may have closed or replaced this window already, or
    // started something that holds taps (an evaluation playing): the tap was for
    // the window as it was.
    if (alive.expired() || state != kState::Shown || !isEnabledPointerClick) return true;
    if (!eng::InputDispatcher::Instance().IsEnabled()) return true;
  }
  OnPointerClick();
  return true;
}
