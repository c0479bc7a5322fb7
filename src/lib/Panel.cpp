/*
 * Puts a panel's node into the scene, binds its fields and tells waiters when it goes. The root is
 * named before binding, because binding errors take the template name from it.
 */
#include "lib/Panel.h"

#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Scene.h"
#include "lib/PanelHost.h"

void Panel::BindFields() {
  NodeBinding binding = Binding();
  for (BoundField* field : boundFields_) field->BindIn(binding);
}

void Panel::Destroy() { GetNode().Destroy(); }

void Panel::OnDestroy() {
  OnDestroyed();
  if (closed) closed->Complete();
}

// The handle is made on first request, so OnDestroy completes nothing for a panel no one waited
// on.
eng::Completion<> Panel::Closed() const {
  if (!closed) closed.emplace(GetNode().Name() + ".Closed");
  return *closed;
}

eng::Node& Panel::Instantiate(std::string_view className, eng::Node* parent) {
  if (!parent) {
    const PanelHost* host = PanelHost::Current();
    parent = host && host->GetGameCanvas() ? host->GetGameCanvas() : &eng::Scene::Current().Root();
  }
  eng::Node* root = eng::LayoutTemplate::Instantiate(className, parent);
  if (!root) root = parent->CreateChild(std::string(className));
  root->SetName(std::string(className));
  return *root;
}
