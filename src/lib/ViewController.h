#pragma once
// Base of list views and their rows: a component that keeps its node's layout
// rectangle at hand.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class ViewController : public eng::Component {
 public:
  eng::RectTransform& CachedRectTransform() const {
    if (!cachedRectTransform) cachedRectTransform = &GetNode().Rect();
    return *cachedRectTransform;
  }

 private:
  mutable eng::RectTransform* cachedRectTransform = nullptr;
};
