#include "ranking/RankingTenkaScrollView.h"

#include "engine/scene/ScrollView.h"
#include "ranking/RankingTenkaCell.h"

void RankingTenkaScrollView::Create(const std::vector<RankingData>& rows, const std::string& ownUserName) {
  rows_ = &rows;
  ownUserName_ = ownUserName;
  myRank = 0;
  for (const RankingData& row : rows)
    if (row.userName == ownUserName) myRank = row.rankNum;
  nbTableData = static_cast<int>(rows.size());
  UpdateContents();
}

float RankingTenkaScrollView::MyRankScrollPosition() const {
  if (nbTableData <= 0) return 1;
  return 1 - static_cast<float>(myRank - 1) / static_cast<float>(nbTableData);
}

void RankingTenkaScrollView::JumpToMyRank() {
  eng::ScrollView* scroll = CachedScrollRect();
  scroll->StopMovement();
  scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, MyRankScrollPosition()});
}

TableViewCellBase* RankingTenkaScrollView::AttachCell(eng::Node& node) {
  auto* cell = node.AddComponent<RankingTenkaCell>();
  cell->Bind();
  return cell;
}

void RankingTenkaScrollView::BindCell(TableViewCellBase& cell, int index) {
  const RankingData& row = (*rows_)[index];
  static_cast<RankingTenkaCell&>(cell).UpdateContent(row, row.userName == ownUserName_);
}
