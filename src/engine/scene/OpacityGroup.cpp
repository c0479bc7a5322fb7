/*
 * Answers opacity and tap questions by walking from a node up to the root on each call, so a
 * changed group counts from the next query on.
 */
#include "engine/scene/OpacityGroup.h"

#include "engine/scene/Node.h"

namespace eng {

float OpacityGroup::EffectiveAlpha(const Node& node) {
  float alpha = 1;
  for (const Node* n = &node; n; n = n->Parent())
    if (const auto* g = n->Get<OpacityGroup>()) {
      alpha *= g->alpha;
      // Stops only after this group's own alpha is in: 0.5 below an ignoring 0.8 gives 0.4.
      if (g->ignoreParentGroups) break;
    }
  return alpha;
}

bool OpacityGroup::InteractableInHierarchy(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    if (const auto* g = n->Get<OpacityGroup>()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

bool OpacityGroup::BlocksRaycastsInHierarchy(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    if (const auto* g = n->Get<OpacityGroup>()) {
      if (!g->blocksRaycasts) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

}  // namespace eng
