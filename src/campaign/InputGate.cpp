/*
 * Nested blocks count by list length, so two blocks need two releases before input returns.
 */
#include "campaign/InputGate.h"

void InputGate::SetEnabledEventSystem(bool enabled) {
  if (!enabled)
    disableEventSystemReqList.push_back(0);
  else if (!disableEventSystemReqList.empty())
    disableEventSystemReqList.erase(disableEventSystemReqList.begin());
  if (apply_) apply_(IsEnabled());
}
