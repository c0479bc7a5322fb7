/*
 * Turns pointer events into a pressed state and listener calls. The handlers take every event they
 * get, but whether it has an effect depends on interactability at that moment. Invoke itself does
 * not check it, so code can run the listeners of a disabled button.
 */
#include "engine/scene/Button.h"

#include "engine/scene/Node.h"
#include "engine/scene/OpacityGroup.h"

namespace eng {

int Button::AddListener(Listener listener) {
  // Ids count up and are not reused, so removing an old id cannot hit a newer listener.
  const int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Button::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Invoke() {
  // A listener may remove listeners or destroy this very button (a panel that
  // closes itself): run a copy and touch nothing of ours afterwards.
  const auto listeners = listeners_;
  // As the copy is what runs, a listener removed during the loop is still called this time.
  for (const auto& [id, listener] : listeners)
    if (listener) listener();
}

bool Button::IsInteractableInHierarchy() const {
  return interactable && OpacityGroup::InteractableInHierarchy(GetNode());
}

Color Button::CurrentTint() const {
  if (!IsInteractableInHierarchy()) return disabledTint;
  return pressed_ ? pressedTint : Color::White();
}

bool Button::OnPointerDown(PointerEvent&) {
  pressed_ = IsInteractableInHierarchy();
  return true;
}

bool Button::OnPointerUp(PointerEvent&) {
  pressed_ = false;
  return true;
}

bool Button::OnPointerClick(PointerEvent&) {
  // Checked again, since the button may have been disabled after the press.
  if (IsInteractableInHierarchy()) Invoke();
  return true;
}

std::unique_ptr<Component> Button::Clone() const {
  auto copy = std::make_unique<Button>();
  copy->interactable = interactable;
  copy->pressedTint = pressedTint;
  copy->disabledTint = disabledTint;
  return copy;
}

}  // namespace eng
