#pragma once
// Draws a sprite (or a plain rectangle when no sprite is set) over the node's rect.
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class Image : public Component {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string sprite;            // resource name under assets/Sprites, without extension; empty: flat colour
  Color color = Color::White();  // tint, multiplied with the sprite
  Type type = Type::Simple;
  Insets sliceBorder;  // nine-slice borders in sprite pixels (Type::Sliced)
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
  float fillAmount = 1;  // 0..1 (Type::Filled): gauges
  bool preserveAspect = false;
  bool raycastTarget = true;  // takes part in hit testing

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
};

}  // namespace eng
