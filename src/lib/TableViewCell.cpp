/*
 * Converts between a row's pivot-based anchored position and its top and bottom edges, which the
 * list uses to stack rows.
 */
#include "lib/TableViewCell.h"

float TableViewCellBase::Height() const { return CachedRectTransform().Height(); }

void TableViewCellBase::SetHeight(float height) {
  eng::RectTransform& rect = CachedRectTransform();
  rect.SetSize({rect.Width(), height});
}

eng::Vec2 TableViewCellBase::Top() const {
  eng::RectTransform& rect = CachedRectTransform();
  // With height 40, pivot 0.5 and position -30, the top is -10 and the bottom -50.
  return {rect.anchoredPosition.x, rect.anchoredPosition.y + (1 - rect.pivot.y) * rect.Height()};
}

void TableViewCellBase::SetTop(eng::Vec2 top) {
  eng::RectTransform& rect = CachedRectTransform();
  // Uses the current height, so set the height first. top.x is ignored.
  rect.anchoredPosition.y = top.y - (1 - rect.pivot.y) * rect.Height();
}

eng::Vec2 TableViewCellBase::Bottom() const {
  eng::RectTransform& rect = CachedRectTransform();
  return {rect.anchoredPosition.x, rect.anchoredPosition.y - rect.pivot.y * rect.Height()};
}

void TableViewCellBase::SetBottom(eng::Vec2 bottom) {
  eng::RectTransform& rect = CachedRectTransform();
  rect.anchoredPosition.y = bottom.y + rect.pivot.y * rect.Height();
}
