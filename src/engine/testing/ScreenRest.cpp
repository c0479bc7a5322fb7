/*
 * Collects the addresses of a screen's whole subtree, asks the tween manager and the scheduler
 * about work tied to them, and counts the restful frames in a row.
 */
#include "engine/testing/ScreenRest.h"

#include <unordered_set>

#include "engine/core/Routine.h"
#include "engine/core/TweenManager.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

void Collect(const Node& node, std::unordered_set<const void*>& nodes) {
  nodes.insert(&node);
  for (const auto& child : node.Children()) Collect(*child, nodes);
}

}  // namespace

bool IsAtRest(const Node& screen) {
  if (!InputDispatcher::Instance().IsEnabled()) return false;
  std::unordered_set<const void*> nodes;
  Collect(screen, nodes);
  const auto isInside = [&nodes](const void* node) { return nodes.count(node) > 0; };
  return !TweenManager::Instance().AnyAnimating(isInside) && !Scheduler::Instance().AnyElapsing(isInside);
}

bool RestWatch::Update(const Node& screen) {
  // One busy frame starts the count over: rest, busy, rest, rest is true only on the fourth.
  framesAtRest_ = IsAtRest(screen) ? framesAtRest_ + 1 : 0;
  return framesAtRest_ >= 2;
}

}  // namespace eng
