#pragma once
// The input gate: a counted list of requests to block touch input. Each block adds
// a request and each release removes one; input is on exactly while no request is
// outstanding, so an extra release does nothing.
#include <functional>
#include <vector>

class InputGate {
 public:
  // Called with the new state after every change (the scene's input dispatcher).
  using Apply = std::function<void(bool enabled)>;
  explicit InputGate(Apply apply = {}) : apply_(std::move(apply)) {}

  void SetEnabledEventSystem(bool enabled);
  bool IsEnabled() const { return disableEventSystemReqList.empty(); }
  int NbRequests() const { return static_cast<int>(disableEventSystemReqList.size()); }

 private:
  std::vector<int> disableEventSystemReqList;
  Apply apply_;
};
