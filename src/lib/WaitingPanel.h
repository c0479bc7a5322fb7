#pragma once
// The busy indicator shown while a network or store request is pending: an icon
// that spins for as long as the panel lives. Callers create it when a request
// starts and Destroy() it when the answer arrives.
#include <string_view>

#include "engine/scene/Image.h"
#include "lib/SimpleInstance.h"

class WaitingPanel : public SimpleInstance<WaitingPanel> {
 public:
  static constexpr std::string_view kClassName = "WaitingPanel";
  static constexpr float kTurnTime = 3;  // one full turn, clockwise

  Bound<eng::Image> waitingIcon_{this, "waitingIcon_"};

  void Init() override;
  // Swallows taps so nothing behind it reacts while the request is pending.
  bool OnPointerClick(eng::PointerEvent&) override { return true; }
};
