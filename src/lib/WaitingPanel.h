#pragma once
// The busy indicator shown while a network or store request is pending: an icon
// that spins for as long as the panel lives. Callers create it when a request
// starts and Destroy() it when the answer arrives.
//
// Node names (Prefabs/WaitingPanel): WaitingPanel (Image backdrop taking taps),
// waitingIcon_ (Image).
#include <string_view>

#include "lib/SimpleInstance.h"

namespace eng {
class Image;
}

class WaitingPanel : public SimpleInstance<WaitingPanel> {
 public:
  static constexpr std::string_view kClassName = "WaitingPanel";
  static constexpr float kTurnTime = 3;  // one full turn, clockwise

  eng::Image* waitingIcon_ = nullptr;

  void Init() override;
  // Swallows taps so nothing behind it reacts while the request is pending.
  bool OnPointerClick(eng::PointerEvent&) override { return true; }
};
