#pragma once
// A tap target that runs its listeners on click. The node's Image (if any) is
// the visible target: it is tinted while pressed and while not interactable.
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class Button : public Component {
 public:
  using Listener = std::function<void()>;

  bool interactable = true;
  Color pressedTint{200, 200, 200, 255};
  Color disabledTint{160, 160, 160, 200};

  int AddListener(Listener listener);  // returns an id for RemoveListener
  void RemoveListener(int id);
  void RemoveAllListeners();
  void Invoke();  // runs the listeners, as a click does

  bool IsPressed() const { return pressed_; }
  // The tint the renderer multiplies into the node's Image colour: white at rest,
  // pressedTint while held, disabledTint while not interactable in the hierarchy.
  Color CurrentTint() const;
  // True when interactable here and in every enclosing opacity group.
  bool IsInteractableInHierarchy() const;

  // A button takes every press on it, even while not interactable, so taps on a
  // disabled button never fall through to what lies behind it.
  bool OnPointerDown(PointerEvent& e) override;
  bool OnPointerUp(PointerEvent& e) override;
  bool OnPointerClick(PointerEvent& e) override;
  // Listeners are not copied: a template's copy gets its own.
  std::unique_ptr<Component> Clone() const override;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
  bool pressed_ = false;
};

}  // namespace eng
