/*
 * Holds one input block per disable call, so two disables need two enables before this gate stops
 * blocking.
 */
#include "hub/InputGate.h"

#include "engine/input/InputDispatcher.h"

void InputGate::SetEnabledEventSystem(bool enabled) {
  if (!enabled)
    disableEventSystemReqList.push_back(eng::InputDispatcher::Instance().Block());
  else if (!disableEventSystemReqList.empty())
    disableEventSystemReqList.erase(disableEventSystemReqList.begin());
}
