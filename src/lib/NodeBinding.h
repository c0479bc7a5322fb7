#pragma once
// Binding a screen's fields to the named nodes of its template, once, when it is
// made. A template that lacks a node is broken: the error names the template and
// the node, and a hidden stand-in is made so the screen still works (its handlers
// never check for null). The smoke test of every template catches these.
#include <string>
#include <string_view>

#include "engine/scene/Node.h"

class NodeBinding {
 public:
  // `root` is the copy being bound; `owner` names it in errors ("Prefabs/HelpPanel").
  NodeBinding(eng::Node& root, std::string owner) : root(root), owner(std::move(owner)) {}

  // The first descendant named `name` (the root itself when it has the name).
  eng::Node& Node(std::string_view name);

  // Component C of that node.
  template <class C>
  C* Get(std::string_view name) {
    eng::Node* node = Find(name);
    if (!node) return StandIn(name).template AddComponent<C>();
    if (C* c = node->Get<C>()) return c;
    Report(name, "component on node");
    return node->AddComponent<C>();
  }
  // Component C of the root.
  template <class C>
  C* Root() {
    if (C* c = root.Get<C>()) return c;
    Report(root.Name(), "component on the root");
    return root.AddComponent<C>();
  }

 private:
  eng::Node* Find(std::string_view name) const;
  eng::Node& StandIn(std::string_view name);
  void Report(std::string_view name, std::string_view what) const;

  eng::Node& root;
  std::string owner;
};
