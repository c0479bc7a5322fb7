// The recycling list: content size, where rows go, which records they show, and
// how rows are re-used while the list scrolls.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TweenManager.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "lib/TableViewController.h"

namespace {

class RowCell : public TableViewCell<int> {
 public:
  void UpdateContent(const int& record) override { shown = record; }
  int shown = -1;
};

class RowList : public TableViewController<int> {
 public:
  float rowHeight = 100;

 protected:
  float CellHeightAtIndex(int) override { return rowHeight; }
  TableViewCellBase* AttachCell(eng::Node& node) override { return node.AddComponent<RowCell>(); }
};

// A list of `viewHeight` units on the scene, its content anchored to the top and a
// 100-unit row template.
class TableViewControllerTest : public ::testing::Test {
 protected:
  void Build(float viewHeight, int records) {
    eng::Scene::Current().DestroyAll();
    eng::Node& root = eng::Scene::Current().Root();
    listNode = root.CreateChild("list");
    listNode->Rect().SetSize({600, viewHeight});
    listNode->AddComponent<eng::Image>();
    scroll = listNode->AddComponent<eng::ScrollView>();
    scroll->viewportName = "";
    content = listNode->CreateChild("Content");
    content->Rect().anchorMin = {0, 1};
    content->Rect().anchorMax = {1, 1};
    content->Rect().pivot = {0.5f, 1};
    content->Rect().sizeDelta = {0, 0};
    eng::Node* cell = content->CreateChild("cell");
    cell->Rect().anchorMin = {0, 1};
    cell->Rect().anchorMax = {1, 1};
    cell->Rect().pivot = {0.5f, 1};
    cell->Rect().sizeDelta = {0, 100};
    list = listNode->AddComponent<RowList>();
    list->cellBase = cell;
    list->spacingHeight = 4;
    list->padding = {0, 0, 10, 10};
    list->tableData.resize(records);
    std::iota(list->tableData.begin(), list->tableData.end(), 0);
  }
  void TearDown() override { eng::Scene::Current().DestroyAll(); }

  // Moves the content so that `y` units of it have scrolled past the top, and
  // tells the list as the scroll view would.
  void ScrollTo(float y) {
    content->Rect().anchoredPosition.y = y;
    list->OnScrollPosChanged(scroll->NormalizedPosition());
  }
  std::vector<float> Tops() const {
    std::vector<float> tops;
    for (const auto* cell : list->Cells()) tops.push_back(cell->Top().y);
    return tops;
  }
  std::vector<int> Indices() const {
    std::vector<int> indices;
    for (const auto* cell : list->Cells()) indices.push_back(cell->DataIndex());
    return indices;
  }
  // Every record whose row overlaps the band (inside the content) is shown by a
  // live row at the place a full layout gives it; rows bound past either end are hidden.
  void ExpectBandCovered() const {
    const auto& band = list->GetVisibleRect();
    const int count = static_cast<int>(list->tableData.size());
    std::vector<const TableViewCellBase*> byIndex(count, nullptr);
    for (const auto* cell : list->Cells()) {
      const int i = cell->DataIndex();
      const bool inRange = i >= 0 && i < count;
      EXPECT_EQ(cell->GetNode().ActiveSelf(), inRange) << "row " << i;
      if (inRange) byIndex[i] = cell;
    }
    for (int i = 0; i < count; ++i) {
      const float top = -10 - 104.0f * static_cast<float>(i);
      if (top < band.BottomY() || top - 100 > band.y) continue;
      ASSERT_NE(byIndex[i], nullptr) << "record " << i << " overlaps the band " << band.y << " .. "
                                     << band.BottomY();
      EXPECT_FLOAT_EQ(byIndex[i]->Top().y, top) << "record " << i;
      EXPECT_EQ(static_cast<const RowCell*>(byIndex[i])->shown, i);
    }
  }

  eng::Node* listNode = nullptr;
  eng::Node* content = nullptr;
  eng::ScrollView* scroll = nullptr;
  RowList* list = nullptr;
};

TEST_F(TableViewControllerTest, ThreeRowsOfAHundredWithSpacingFourAndPaddingTen) {
  Build(600, 3);
  list->UpdateContents();
  EXPECT_FLOAT_EQ(content->Rect().Height(), 328);
  EXPECT_EQ(Tops(), (std::vector<float>{-10, -114, -218}));
  EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(list->cellBase->ActiveSelf()) << "the row template is hidden";
}

TEST_F(TableViewControllerTest, AnEmptyListIsOnlyItsPaddingAndHasNoRows) {
  Build(600, 0);
  list->UpdateContents();
  EXPECT_FLOAT_EQ(content->Rect().Height(), 20);
  EXPECT_TRUE(list->Cells().empty());
}

TEST_F(TableViewControllerTest, OnlyTheRowsThatCoverTheBandAreMade) {
  Build(300, 100);
  list->visibleRectPadding = {0, 0, 50, 50};
  list->UpdateContents();
  EXPECT_FLOAT_EQ(content->Rect().Height(), 20 + 100 * 100 + 99 * 4);
  // The band runs from +50 down to -350: rows 0 to 3 touch it.
  EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2, 3}));
  ExpectBandCovered();
}

TEST_F(TableViewControllerTest, AScrolledListRebuiltAfterClearCellsStartsWhereAFullLayoutWould) {
  Build(300, 100);
  list->UpdateContents();
  content->Rect().anchoredPosition.y = 1000;
  list->ClearCells();
  eng::Scene::Current().FlushDestroyed();
  list->UpdateContents();
  // The band is 1000 .. 1300 below the top: row 9 (top at -946) is the first to touch it.
  EXPECT_EQ(list->Cells().front()->DataIndex(), 9);
  EXPECT_FLOAT_EQ(list->Cells().front()->Top().y, -10 - 9 * 104);
  EXPECT_EQ(Indices(), (std::vector<int>{9, 10, 11, 12}));
  ExpectBandCovered();
  EXPECT_EQ(content->Children().size(), 5u) << "the cleared rows are gone";
}

TEST_F(TableViewControllerTest, RebuildingKeepsTheFirstRowAndHidesRowsPastAShorterEnd) {
  Build(600, 10);
  list->UpdateContents();
  ScrollTo(1);
  ScrollTo(400);
  const float firstTop = list->Cells().front()->Top().y;
  const int firstIndex = list->Cells().front()->DataIndex();
  ASSERT_GT(firstIndex, 0);
  const size_t rows = list->Cells().size();

  list->tableData = {100, 101, 102, 103, 104, 105};  // shorter, and other records
  list->UpdateContents();
  EXPECT_EQ(list->Cells().front()->DataIndex(), firstIndex);
  EXPECT_FLOAT_EQ(list->Cells().front()->Top().y, firstTop);
  EXPECT_EQ(list->Cells().size(), rows);
  for (const auto* cell : list->Cells()) {
    const int i = cell->DataIndex();
    EXPECT_EQ(cell->GetNode().ActiveSelf(), i < 6) << i;
    if (i < 6) {
      EXPECT_EQ(static_cast<const RowCell*>(cell)->shown, 100 + i);
    }
  }
}

TEST_F(TableViewControllerTest, ScrollingPastTheEndHidesReusedRowsAndScrollingBackShowsThemAgain) {
  Build(300, 8);
  list->UpdateContents();
  for (float y = 0; y <= 900; y += 50) ScrollTo(y);
  const size_t rows = list->Cells().size();
  int hidden = 0;
  for (const auto* cell : list->Cells()) hidden += cell->DataIndex() >= 8 ? 1 : 0;
  EXPECT_GT(hidden, 0) << "rows past the last record stay in the chain, hidden";
  ExpectBandCovered();

  for (float y = 900; y >= 0; y -= 50) ScrollTo(y);
  EXPECT_EQ(list->Cells().size(), rows);
  ExpectBandCovered();
  for (float y = 0; y <= 900; y += 50) ScrollTo(y);
  EXPECT_EQ(list->Cells().size(), rows) << "a second trip makes no rows";
}

TEST_F(TableViewControllerTest, TheFirstScrollEventCountsAsAMoveTowardTheTop) {
  Build(300, 100);
  list->UpdateContents();
  const std::vector<int> before = Indices();
  // Scrolled down by two rows, but the first event compares with (0, 0): it re-uses
  // rows at the top end, which has none to spare, so the chain stays as it was.
  ScrollTo(250);
  EXPECT_EQ(Indices(), before);
  // The next event sees the move toward the bottom and re-uses the rows above the band.
  ScrollTo(260);
  EXPECT_EQ(list->Cells().front()->DataIndex(), 2);
  ExpectBandCovered();
}

TEST_F(TableViewControllerTest, ScrollingAHundredRowsBothWaysKeepsTheRowCountFixed) {
  Build(400, 100);
  list->UpdateContents();
  ScrollTo(1);  // the first event only sets the reference
  const size_t rows = list->Cells().size();
  size_t most = rows;
  for (float y = 1; y < 10000; y += 37) {
    ScrollTo(y);
    most = std::max(most, list->Cells().size());
    std::vector<int> indices = Indices();
    for (size_t i = 1; i < indices.size(); ++i) ASSERT_EQ(indices[i], indices[i - 1] + 1) << "at " << y;
  }
  ExpectBandCovered();
  for (float y = 10000; y > 0; y -= 53) ScrollTo(y);
  ExpectBandCovered();
  EXPECT_LE(most, rows + 1) << "rows are re-used, not made";
}

TEST_F(TableViewControllerTest, ARowTallerThanTheBandThatCoversItIsStillShown) {
  Build(100, 3);
  list->rowHeight = 500;
  list->UpdateContents();
  content->Rect().anchoredPosition.y = 200;
  list->ClearCells();
  list->UpdateContents();
  ASSERT_FALSE(list->Cells().empty());
  EXPECT_EQ(list->Cells().front()->DataIndex(), 0) << "row 0 spans the whole band";
}

TEST_F(TableViewControllerTest, RowsWithoutHeightOrSpacingStopWithAnErrorInsteadOfSpinning) {
  Build(300, 10);
  list->rowHeight = 0;
  list->spacingHeight = 0;
  eng::LogCapture log;
  list->UpdateContents();
  content->Rect().anchoredPosition.y = 100;
  list->OnScrollPosChanged({0, 0.5f});
  list->OnScrollPosChanged({0, 0.2f});
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "cannot scroll"));
}

}  // namespace
