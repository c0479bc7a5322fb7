#pragma once
// Layout templates: assets/Prefabs/<Name>.json describes a node tree and each
// node's components (format: docs/layout-templates.md). A template is parsed once,
// checked (unknown fields and components, wrong types, missing sprites and
// missing embedded templates are errors naming the file and the JSON path) and
// kept; instantiating copies it under a parent, keeping its local layout.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Node;
class TemplateFields;

class LayoutTemplate {
 public:
  // A copy of "Prefabs/<name>" under `parent` (null: the scene's Root()), appended
  // last. Null, with the errors in the log, when the template is missing or wrong.
  static Node* Instantiate(std::string_view name, Node* parent);

  // The checked template, kept for the rest of the run (or until ClearCache);
  // null when missing or wrong, with the errors (one per line) in *errors.
  static const Node* Load(std::string_view name, std::string* errors = nullptr);

  // Forgets every parsed template (a test that rewrites one, a tool).
  static void ClearCache();

  // A game component written in templates under `key` (as "image" is): the reader
  // adds the component to the node, or takes the one already there (an embedded
  // template's), and reads its fields. Unread fields are reported as unknown after
  // it returns. The component must be copyable (Component::Clone) to reach instances.
  // An empty reader removes the key. Register before the first template that uses it loads.
  using ComponentReader = std::function<void(Node& node, TemplateFields& fields)>;
  static void RegisterComponent(std::string key, ComponentReader reader);
};

}  // namespace eng
