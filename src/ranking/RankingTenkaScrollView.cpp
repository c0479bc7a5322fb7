/*
 * Maps row indexes to the places of a ranking list it only points to, so the list has to outlive
 * the view. Create must run before any row is bound, since BindCell reads rows_ without a check.
 * BindCell reports a missing row through the callback, and whoever supplied it calls
 * UpdateContents once the data is there.
 */
#include "ranking/RankingTenkaScrollView.h"

#include "engine/scene/ScrollView.h"
#include "ranking/RankingTenkaCell.h"

void RankingTenkaScrollView::Create(const RankingList& rows, const std::string& ownUserName,
                                    std::function<void(int place)> onUnreadRow) {
  rows_ = &rows;
  ownUserName_ = ownUserName;
  onUnreadRow_ = std::move(onUnreadRow);
  myRank = rows.MyRank();
  nbTableData = rows.Count();
  UpdateContents();
}

float RankingTenkaScrollView::MyRankScrollPosition() const {
  if (nbTableData <= 0) return 1;
  // Place 1 of 100 gives 1, place 51 gives 1 - 50/100 = 0.5. myRank must be at least 1 here; the
  // panel shows its jump button only then.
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
  auto& row = static_cast<RankingTenkaCell&>(cell);
  const int place = index + 1;
  if (const RankingData* data = rows_->At(place))
    return row.UpdateContent(*data, data->userName == ownUserName_);
  row.ShowUnread(place);
  if (onUnreadRow_) onUnreadRow_(place);
}
