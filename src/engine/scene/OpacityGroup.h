#pragma once
// Opacity and interactivity of a whole subtree.
#include "engine/scene/Component.h"

namespace eng {

class OpacityGroup : public Component {
 public:
  float alpha = 1;             // multiplies the alpha of everything below
  bool interactable = true;    // false: buttons below do not take taps
  bool blocksRaycasts = true;  // false: nothing below is hit by taps
  bool ignoreParentGroups = false;
  // true: this node takes taps even while nothing of it can be seen (a window's
  // backdrop holds back the taps meant for what is behind it from the moment the
  // window opens). Its children still take none while unseen.
  bool takesTapsUnseen = false;

  // Product of alphas from this node up to the root (stopping at ignoreParentGroups).
  static float EffectiveAlpha(const Node& node);
  static bool InteractableInHierarchy(const Node& node);
  static bool BlocksRaycastsInHierarchy(const Node& node);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<OpacityGroup>(*this); }
};

}  // namespace eng
