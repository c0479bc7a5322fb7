#pragma once
// An on/off switch of the developer menus: a tap on its button turns it over and
// tells onValueChanged; its checkmark node shows while it is on. Added in code to
// the node of the button (templates need no key for it).
#include <functional>

#include "engine/scene/Component.h"

namespace eng {
class Button;
}

class DebugToggle : public eng::Component {
 public:
  static constexpr const char* kCheckmarkName = "checkmark";  // a child of the button's node

  std::function<void(bool)> onValueChanged;

  static DebugToggle* AddTo(eng::Button& button, eng::Node& checkmark);

  bool IsOn() const { return isOn_; }
  // Sets the state without telling onValueChanged (the menu shows the switches as they are).
  void SetIsOnWithoutNotify(bool on);

 private:
  void OnClick();

  eng::Node* checkmark_ = nullptr;
  bool isOn_ = false;
};
