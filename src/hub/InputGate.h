#pragma once
// The scene controller's input gate: a counted list of requests to block touch
// input, each one an input block held until its release. Each block adds a request
// and each release gives the oldest back, so an extra release does nothing; the
// requests still held when the gate goes (the scene is rebuilt) go with it.
#include <vector>

#include "engine/input/InputBlock.h"

class InputGate {
 public:
  void SetEnabledEventSystem(bool enabled);
  int NbRequests() const { return static_cast<int>(disableEventSystemReqList.size()); }

 private:
  std::vector<eng::InputBlock> disableEventSystemReqList;
};
