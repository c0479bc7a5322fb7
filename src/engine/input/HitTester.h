#pragma once
// Finds the topmost tap target under a canvas point, in reverse draw order: the
// last drawn is tested first, children before their parent. A tap target is a
// node with an Image or Text whose raycastTarget is on. Inactive nodes and nodes
// waiting to be destroyed are skipped with their subtrees, and so are nodes
// whose opacity (their groups' alphas multiplied down) is zero (but for a node
// whose own group takesTapsUnseen: a window's backdrop); an opacity group that
// does not block raycasts makes its subtree untappable (a group below it with
// ignoreParentGroups decides for itself); a Mask hides its descendants' hits
// outside its rectangle. Rectangles are tested in each node's own space, so
// scale and rotation count. Nothing is allocated.
#include "engine/core/Math.h"

namespace eng {

class Node;
class Scene;

class HitTester {
 public:
  static Node* Topmost(const Scene& scene, Vec2 point);  // persistent root's tree first (on top)
  // Within one subtree (its ancestors' activity and groups count; their masks do not).
  static Node* TopmostUnder(const Node& root, Vec2 point);
  static bool IsTapTarget(const Node& node);
};

}  // namespace eng
