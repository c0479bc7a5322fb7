#pragma once
// One visible row of a recycling list (TableViewController). Positions are in the
// list's content coordinates: the content's top edge is y = 0, rows go down into
// negative y. A row template must be anchored to the content's top edge.
#include "engine/core/Math.h"
#include "lib/ViewController.h"

class TableViewCellBase : public ViewController {
 public:
  // Index of the record shown; out of range while the row is hidden past either end.
  int DataIndex() const { return dataIndex; }
  void SetDataIndex(int index) { dataIndex = index; }

  float Height() const;
  void SetHeight(float height);  // keeps the width

  // (x, y of the top edge): the anchored position plus the top edge's offset
  // from the pivot. Setting it moves the row vertically so its top edge is at y.
  eng::Vec2 Top() const;
  void SetTop(eng::Vec2 top);
  eng::Vec2 Bottom() const;
  void SetBottom(eng::Vec2 bottom);

 private:
  int dataIndex = 0;
};

// A row of records of type T; a derived row fills its widgets from one record.
template <class T>
class TableViewCell : public TableViewCellBase {
 public:
  virtual void UpdateContent(const T& /*record*/) {}
};
