#include "engine/input/HitTester.h"

#include "engine/scene/Image.h"
#include "engine/scene/Mask.h"
#include "engine/scene/Node.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"

namespace eng {

namespace {

// `alpha` is the product of the opacity groups above: what cannot be seen takes
// no tap, so a window fading in cannot be tapped before it shows.
Node* Visit(const Node& node, const Affine2& parentWorld, Vec2 point, bool blocked, float alpha) {
  if (!node.ActiveSelf() || node.IsPendingDestroy()) return nullptr;
  const auto* group = node.Get<OpacityGroup>();
  if (group) {
    blocked = group->ignoreParentGroups ? !group->blocksRaycasts : blocked || !group->blocksRaycasts;
    alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
  }

  const RectTransform& rt = node.Rect();
  const Affine2 world = parentWorld * rt.LocalMatrix();
  const bool inside = world.Invertible() && rt.LocalRect().Contains(world.Inverse().Apply(point));

  if (inside || !node.Get<Mask>()) {
    const auto& children = node.Children();
    for (size_t i = children.size(); i-- > 0;)
      if (Node* hit = Visit(*children[i], world, point, blocked, alpha)) return hit;
  }
  // As the renderer, which draws nothing at zero opacity (a group below that
  // ignores its parents is still drawn, and tapped); a backdrop still unseen
  // takes the tap all the same, so it never reaches what the window covers.
  const bool seen = alpha > 0 || (group && group->takesTapsUnseen);
  if (!blocked && inside && seen && HitTester::IsTapTarget(node)) return const_cast<Node*>(&node);
  return nullptr;
}

}  // namespace

bool HitTester::IsTapTarget(const Node& node) {
  if (const auto* image = node.Get<Image>(); image && image->raycastTarget) return true;
  if (const auto* text = node.Get<Text>(); text && text->raycastTarget) return true;
  return false;
}

Node* HitTester::TopmostUnder(const Node& root, Vec2 point) {
  const Node* parent = root.Parent();
  if (!parent) return Visit(root, Affine2::Identity(), point, false, 1);
  if (!parent->ActiveInHierarchy()) return nullptr;
  return Visit(root, parent->Rect().WorldMatrix(), point, !OpacityGroup::BlocksRaycastsInHierarchy(*parent),
               OpacityGroup::EffectiveAlpha(*parent));
}

Node* HitTester::Topmost(const Scene& scene, Vec2 point) {
  if (Node* hit = TopmostUnder(scene.PersistentRoot(), point)) return hit;
  return TopmostUnder(scene.Root(), point);
}

}  // namespace eng
