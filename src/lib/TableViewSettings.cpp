/*
 * Lets a layout template put list settings on a node: the registered reader adds the component and
 * copies four template fields into it.
 */
#include "lib/TableViewSettings.h"

#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateFields.h"

void TableViewSettings::Register() {
  // A function-local static is initialised once, so repeated calls register the name a single
  // time.
  static const bool registered = [] {
    eng::LayoutTemplate::RegisterComponent("tableView", [](eng::Node& node, eng::TemplateFields& f) {
      auto& settings = *node.AddComponent<TableViewSettings>();
      f.Read("padding", settings.padding);
      f.Read("spacing", settings.spacingHeight);
      f.Read("visibleRectPadding", settings.visibleRectPadding);
      f.Read("cellBase", settings.cellBase);  // found among the children when the list first runs
    });
    return true;
  }();
  (void)registered;
}
