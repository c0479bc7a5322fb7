/*
 * Runs the shared life of a modal panel: choosing its canvas, opening, closing and destroying
 * itself. Init must come before any close, since it creates the opacity group that CloseAnim
 * fades.
 */
#include "lib/ModalPanel.h"

#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Scene.h"

eng::Node& ModalPanelBase::CanvasFor(std::string_view className) {
  eng::Node& root = eng::Scene::Current().Root();
  // A class name shorter than five characters is compared whole, so it simply does not match.
  const bool debug = className.substr(0, 5) == "Debug";
  eng::Node* canvas = root.FindChild(debug ? "DebugCanvas" : "GameCanvas");
  return canvas ? *canvas : root;
}

void ModalPanelBase::Init() {
  group = GetNode().AddComponent<eng::OpacityGroup>();
  closeButton_->AddListener([this] { OnClickCloseButton(); });
  GetNode().StartRoutine(InitAnim(), GetNode().Name() + ".Open");
}

eng::Routine ModalPanelBase::InitAnim() {
  // Held until the routine ends, so input stays blocked through OnCompleteInitAnim as well.
  const eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  // Not awaited, so the backdrop fades while the window unfolds.
  if (eng::Image* backdrop = BindRoot<eng::Image>()) eng::DoFade(*backdrop, kBackdropAlpha, kOpenTime);
  if (!GetNode().Children().empty()) {
    eng::Node& window = *GetNode().Children().front();
    window.Rect().localScale = {1, 0};
    co_await eng::DoScaleY(window, 1, kOpenTime).SetEase(eng::Ease::InOutSine);
  }
  co_await eng::NextFrame();
  co_await eng::WaitSeconds(kSettleTime);
  OnCompleteInitAnim();
}

void ModalPanelBase::OnClickCloseButton() {
  // The flag is not reset here, so repeated taps cannot start a second fade and a second Destroy.
  if (closing) return;
  closing = true;
  GetNode().StartRoutine(CloseAnim(), GetNode().Name() + ".Close");
}

eng::Routine ModalPanelBase::CloseAnim() {
  const eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  co_await eng::DoFade(*group, 0, kCloseTime).SetEase(eng::Ease::Linear);
  Destroy();
}

bool ModalPanelBase::OnPointerClick(eng::PointerEvent& e) {
  // Only a hit on the panel's own node counts as background; a tap on a child does not close it.
  if (!disableBgClick_ && e.hit == &GetNode()) OnClickCloseButton();
  return true;
}
