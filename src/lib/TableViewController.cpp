/*
 * Lays out and recycles list rows against a band computed from the content's scroll offset. A
 * rebuild sizes the content, refreshes the band, then creates the first row or rebinds the
 * existing ones, and appends rows until the band's bottom is reached. Scroll events refresh the
 * band and move rows from one end of `cells` to the other. That list is shared by all these steps
 * and stays in top-to-bottom order with consecutive record indices, so a row's index and position
 * follow from its neighbour.
 */
#include "lib/TableViewController.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/scene/ScrollView.h"
#include "lib/TableViewSettings.h"

eng::ScrollView* TableViewControllerBase::CachedScrollRect() {
  if (!cachedScrollRect) cachedScrollRect = GetNode().Get<eng::ScrollView>();
  return cachedScrollRect;
}

eng::Node* TableViewControllerBase::Content() {
  eng::ScrollView* scroll = CachedScrollRect();
  return scroll ? scroll->Content() : nullptr;
}

void TableViewControllerBase::Start() { Activate(); }

void TableViewControllerBase::Activate() {
  // Start and UpdateContents both come through here; a second pass would register the scroll
  // listener twice.
  if (activated) return;
  activated = true;
  if (const auto* settings = GetNode().Get<TableViewSettings>()) {
    padding = settings->padding;
    spacingHeight = settings->spacingHeight;
    visibleRectPadding = settings->visibleRectPadding;
    // An empty name keeps a template assigned in code; a name that is not found leaves null, which
    // makes UpdateContents stop.
    if (!settings->cellBase.empty()) {
      cellBase = GetNode().FindDescendant(settings->cellBase);
      if (!cellBase)
        eng::Log::Error("list " + GetNode().Path() + ": no row template \"" + settings->cellBase + "\"");
    }
  }
  if (cellBase) cellBase->SetActive(false);
  if (eng::ScrollView* scroll = CachedScrollRect())
    scroll->AddListener([this](eng::Vec2 pos) { OnScrollPosChanged(pos); });
  else
    eng::Log::Error("list " + GetNode().Path() + " has no scroll view");
}

void TableViewControllerBase::UpdateContentSize() {
  eng::Node* content = Content();
  if (!content) return;
  const int count = DataCount();
  float height = padding.top + padding.bottom;
  for (int i = 0; i < count; ++i) height += CellHeightAtIndex(i);
  // Gaps lie only between rows: three rows of 100 with spacing 4 and padding 10 + 10 give 20 + 300
  // + 8 = 328. An empty list keeps just its padding.
  if (count > 0) height += spacingHeight * static_cast<float>(count - 1);
  eng::RectTransform& rect = content->Rect();
  rect.SetSize({rect.Width(), height});
}

void TableViewControllerBase::UpdateVisibleRect() {
  eng::Node* content = Content();
  if (!content) return;
  const eng::Vec2 contentPos = content->Rect().anchoredPosition;
  const eng::Vec2 size = CachedRectTransform().Size();
  visibleRect.x = contentPos.x + visibleRectPadding.left;
  // Scrolling down raises the content, so the band goes negative: offset 300 with top margin 80
  // gives -220. With an 800-high viewport and bottom margin 80 the height is 960, and the bottom
  // edge is -1180.
  visibleRect.y = visibleRectPadding.top - contentPos.y;
  visibleRect.width = size.x + visibleRectPadding.left + visibleRectPadding.right;
  visibleRect.height = size.y + visibleRectPadding.top + visibleRectPadding.bottom;
}

void TableViewControllerBase::UpdateContents() {
  Activate();
  if (!cellBase || !Content()) {
    eng::Log::Error("list " + GetNode().Path() + " needs a row template and a scroll content");
    return;
  }
  UpdateContentSize();
  UpdateVisibleRect();
  if (cells.empty())
    CreateFirstCell();
  else
    RebindCells();
  FillVisibleRectWithCells();
}

// The first record whose row overlaps the band, placed where a full layout from
// the top would put it. A row taller than the band that covers it from above to
// below counts as well, so such a band is never left empty.
void TableViewControllerBase::CreateFirstCell() {
  const float bandTop = visibleRect.y;
  const float bandBottom = visibleRect.BottomY();
  eng::Vec2 top{0, -padding.top};
  for (int i = 0, count = DataCount(); i < count; ++i) {
    const eng::Vec2 bottom = top - eng::Vec2{0, CellHeightAtIndex(i)};
    // With top padding 10, rows of 100 and spacing 4, row 1 ends at -214, above a band starting at
    // -220; row 2 spans -218 to -318 and is chosen.
    if (top.y >= bandBottom && bottom.y <= bandTop) {
      CreateCellForIndex(i)->SetTop(top);
      return;
    }
    top = bottom - eng::Vec2{0, spacingHeight};
  }
}

void TableViewControllerBase::RebindCells() {
  auto it = cells.begin();
  TableViewCellBase* prev = *it;
  UpdateCellForIndex(*prev, prev->DataIndex());
  for (++it; it != cells.end(); ++it) {
    TableViewCellBase* cell = *it;
    // Indices run on from the first row, so when the records have shrunk the surplus rows pass the
    // end and are hidden, not destroyed.
    UpdateCellForIndex(*cell, prev->DataIndex() + 1);
    cell->SetTop(prev->Bottom() - eng::Vec2{0, spacingHeight});
    prev = cell;
  }
}

TableViewCellBase* TableViewControllerBase::CreateCellForIndex(int index) {
  std::unique_ptr<eng::Node> copy = cellBase->Clone();
  // The template is inactive, so its copy has to be switched on. The caller must still position
  // the returned row.
  copy->SetActive(true);
  eng::Node* node = cellBase->Parent()->AddChild(std::move(copy));
  TableViewCellBase* cell = AttachCell(*node);
  UpdateCellForIndex(*cell, index);
  cells.push_back(cell);
  return cell;
}

void TableViewControllerBase::UpdateCellForIndex(TableViewCellBase& cell, int index) {
  // The index is stored even when out of range, because neighbours count from it. A hidden row
  // also keeps its last height, so positions can still be chained through it.
  cell.SetDataIndex(index);
  if (!IsInRange(index)) {
    cell.GetNode().SetActive(false);
    return;
  }
  cell.GetNode().SetActive(true);
  BindCell(cell, index);
  cell.SetHeight(CellHeightAtIndex(index));
}

void TableViewControllerBase::FillVisibleRectWithCells() {
  if (cells.empty()) return;
  TableViewCellBase* last = cells.back();
  while (true) {
    const eng::Vec2 next = last->Bottom() - eng::Vec2{0, spacingHeight};
    if (last->DataIndex() + 1 >= DataCount()) return;
    if (next.y < visibleRect.BottomY()) return;
    last = CreateCellForIndex(last->DataIndex() + 1);
    last->SetTop(next);
  }
}

void TableViewControllerBase::OnScrollPosChanged(eng::Vec2 scrollPos) {
  // The band must be current before ReuseCells compares rows with it.
  UpdateVisibleRect();
  ReuseCells(scrollPos.y < prevScrollPos.y ? 1 : -1);
  prevScrollPos = scrollPos;
}

void TableViewControllerBase::ReuseCells(int scrollDirection) {
  if (cells.empty()) return;
  if (scrollDirection > 0) {
    while (cells.front()->Bottom().y > visibleRect.y) {
      TableViewCellBase* cell = cells.front();
      const TableViewCellBase* last = cells.back();
      const float before = cell->Bottom().y;
      // With rows 0 to 9 alive, row 0 becomes record 10. Height is set here, before SetTop places
      // the row by its top edge.
      UpdateCellForIndex(*cell, last->DataIndex() + 1);
      cell->SetTop(last->Bottom() - eng::Vec2{0, spacingHeight});
      cells.splice(cells.end(), cells, cells.begin());
      // A row that did not move down would keep the loop condition true for ever.
      if (cell->Bottom().y >= before) return StuckRows();
    }
    // Recycled rows may be shorter than those they replace, so the band's bottom can need
    // additional rows.
    FillVisibleRectWithCells();
  } else if (scrollDirection < 0) {
    while (cells.back()->Top().y < visibleRect.BottomY()) {
      TableViewCellBase* cell = cells.back();
      const TableViewCellBase* first = cells.front();
      const float before = cell->Top().y;
      // Above record 0 this gives a negative index: the row is hidden but keeps its place in the
      // order.
      UpdateCellForIndex(*cell, first->DataIndex() - 1);
      cell->SetBottom(first->Top() + eng::Vec2{0, spacingHeight});
      cells.splice(cells.begin(), cells, std::prev(cells.end()));
      if (cell->Top().y <= before) return StuckRows();
    }
  }
}

// Rows without height and spacing cannot be moved out of the band; stop instead of
// spinning for ever on a broken row template.
void TableViewControllerBase::StuckRows() {
  eng::Log::Error("list " + GetNode().Path() + ": rows have no height and no spacing, cannot scroll");
}

void TableViewControllerBase::ClearCells() {
  // Rows may be destroyed from one of their own buttons' handlers: hide them now,
  // remove them at the end of the frame.
  for (TableViewCellBase* cell : cells) {
    cell->GetNode().SetActive(false);
    cell->GetNode().Destroy();
  }
  // Emptied at once, so later scroll events skip the dying rows and the next UpdateContents starts
  // from a new first row.
  cells.clear();
}
