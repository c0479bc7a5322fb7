#pragma once
// Clips the node's descendants to its rect.
#include "engine/scene/Component.h"

namespace eng {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;  // draw this node's own Image
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Mask>(*this); }
};

}  // namespace eng
