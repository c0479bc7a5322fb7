#pragma once
// A vertical list that keeps only the rows covering the visible band alive: rows
// that scroll out at one end move to the other end and show the record that
// belongs there, so hundreds of records scroll with a fixed number of rows.
//
// It sits on the node that carries the ScrollView. The row template `cellBase`
// (a child of the scroll content, anchored to the content's top edge) is hidden
// and copied for each live row. Content coordinates: the content's top edge is
// y = 0, rows go down into negative y.
//
// A derived list fills `tableData`, calls UpdateContents(), and says how tall a
// row is (CellHeightAtIndex) and which row component a fresh copy gets (AttachCell).
// padding, spacing, band margins and the row template come from the list's
// "tableView" settings in its template (TableViewSettings) when it has them.
#include <list>
#include <vector>

#include "engine/core/Math.h"
#include "lib/TableViewCell.h"
#include "lib/ViewController.h"

namespace eng {
class ScrollView;
}

class TableViewControllerBase : public ViewController {
 public:
  // The band that must be covered by rows: `y` is its top edge, `y - height` its bottom.
  struct VisibleRect {
    float x = 0, y = 0, width = 0, height = 0;
    float BottomY() const { return y - height; }
  };

  eng::Insets padding;             // inside the content: above the first row, below the last
  float spacingHeight = 4;         // gap between two rows
  eng::Insets visibleRectPadding;  // how far the band reaches past the viewport
  eng::Node* cellBase = nullptr;   // the row template

  eng::ScrollView* CachedScrollRect();

  void UpdateContentSize();
  void UpdateVisibleRect();
  // Rebuilds the rows after the records changed; keeps the first row where it is.
  void UpdateContents();
  void FillVisibleRectWithCells();
  void OnScrollPosChanged(eng::Vec2 scrollPos);
  void ReuseCells(int scrollDirection);
  // Destroys every row (derived lists call it before rebuilding from scratch).
  void ClearCells();

  const std::list<TableViewCellBase*>& Cells() const { return cells; }
  const VisibleRect& GetVisibleRect() const { return visibleRect; }

  void Start() override;

 protected:
  virtual int DataCount() const = 0;
  virtual float CellHeightAtIndex(int /*index*/) { return 0; }
  // Adds the derived row component to a fresh copy of the row template.
  virtual TableViewCellBase* AttachCell(eng::Node& node) = 0;
  // Shows record `index` (in range) in `cell`.
  virtual void BindCell(TableViewCellBase& cell, int index) = 0;

 private:
  // Hides the row template and listens to the scroll view; runs once, on the first
  // frame or on the first rebuild, whichever comes first.
  void Activate();
  eng::Node* Content();
  TableViewCellBase* CreateCellForIndex(int index);
  void UpdateCellForIndex(TableViewCellBase& cell, int index);
  void CreateFirstCell();
  void RebindCells();
  void StuckRows();
  bool IsInRange(int index) const { return index >= 0 && index < DataCount(); }

  eng::ScrollView* cachedScrollRect = nullptr;
  std::list<TableViewCellBase*> cells;
  VisibleRect visibleRect;
  eng::Vec2 prevScrollPos;
  bool activated = false;
};

// The list over records of type T.
template <class T>
class TableViewController : public TableViewControllerBase {
 public:
  std::vector<T> tableData;

 protected:
  int DataCount() const override { return static_cast<int>(tableData.size()); }
  void BindCell(TableViewCellBase& cell, int index) override {
    static_cast<TableViewCell<T>&>(cell).UpdateContent(tableData[index]);
  }
};
