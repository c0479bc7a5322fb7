/*
 * Turns a button into a switch, with one setter keeping the flag and the checkmark in step.
 */
#include "debug/DebugToggle.h"

#include "engine/scene/Button.h"
#include "engine/scene/Node.h"

DebugToggle* DebugToggle::AddTo(eng::Button& button, eng::Node& checkmark) {
  auto* toggle = button.GetNode().AddComponent<DebugToggle>();
  // Must come before the first state change, which uses this pointer.
  toggle->checkmark_ = &checkmark;
  toggle->SetIsOnWithoutNotify(false);
  button.AddListener([toggle] { toggle->OnClick(); });
  return toggle;
}

void DebugToggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  checkmark_->SetActive(on);
}

void DebugToggle::OnClick() {
  SetIsOnWithoutNotify(!isOn_);
  // The callback is optional, and calling an empty std::function would throw.
  if (onValueChanged) onValueChanged(isOn_);
}
