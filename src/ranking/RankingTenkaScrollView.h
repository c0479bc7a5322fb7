#pragma once
// The national ranking's list: one 80-unit row per fetched row of the client's
// list, which it shows as it is (no copy is kept). Knows the player's place.
#include <string>

#include "lib/TableViewController.h"
#include "ranking/RankingData.h"

class RankingTenkaScrollView : public TableViewControllerBase {
 public:
  static constexpr float kRowHeight = 80;

  int myRank = 0;  // the player's place, 0 when the list has no row of the player
  int nbTableData = 0;

  // Takes `rows` (the client's list, which outlives the panel) as the rows;
  // `ownUserName` finds the player's row (its last one, if several).
  void Create(const std::vector<RankingData>& rows, const std::string& ownUserName);
  // The scroll position that brings the player's row to the top: 1 - (myRank - 1) / nbTableData.
  float MyRankScrollPosition() const;
  void JumpToMyRank();

 protected:
  int DataCount() const override { return nbTableData; }
  float CellHeightAtIndex(int) override { return kRowHeight; }
  TableViewCellBase* AttachCell(eng::Node& node) override;
  void BindCell(TableViewCellBase& cell, int index) override;

 private:
  const std::vector<RankingData>* rows_ = nullptr;
  std::string ownUserName_;
};
