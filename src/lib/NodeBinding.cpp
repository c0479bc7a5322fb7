/*
 * Resolves names to nodes under one root; a failed lookup goes through StandIn, which logs the
 * name and then adds a child, so callers get a node either way.
 */
#include "lib/NodeBinding.h"

#include "engine/core/Log.h"

eng::Node* NodeBinding::Find(std::string_view name) const {
  // The root wins over a descendant of the same name.
  if (root.Name() == name) return &root;
  return root.FindDescendant(name);
}

eng::Node& NodeBinding::StandIn(std::string_view name) {
  Report(name, "node");
  eng::Node* standIn = root.CreateChild(std::string(name));
  standIn->SetActive(false);
  return *standIn;
}

eng::Node& NodeBinding::Node(std::string_view name) {
  if (eng::Node* node = Find(name)) return *node;
  return StandIn(name);
}

void NodeBinding::Report(std::string_view name, std::string_view what) const {
  eng::Log::Error(owner + ": missing " + std::string(what) + " '" + std::string(name) + "'");
}
