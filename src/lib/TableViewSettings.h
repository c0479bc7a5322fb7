#pragma once
// The layout of a recycling list as its template gives it, read by the list's
// controller (TableViewController) when it first runs:
//
//   "scroll": {}, "tableView": {"padding": [0, 0, 10, 10], "spacing": 4,
//                               "visibleRectPadding": [0, 0, 80, 80], "cellBase": "cell"}
//
// padding and visibleRectPadding are [left, right, top, bottom]; cellBase names
// the row template, a descendant of the list.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class TableViewSettings : public eng::Component {
 public:
  eng::Insets padding;
  float spacingHeight = 4;
  eng::Insets visibleRectPadding;
  std::string cellBase;

  // Teaches the template reader the "tableView" component; later calls do nothing.
  static void Register();

  std::unique_ptr<eng::Component> Clone() const override {
    return std::make_unique<TableViewSettings>(*this);
  }
};
