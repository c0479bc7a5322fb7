#pragma once
// The national ranking's list: one 80-unit row per place of the term, showing the
// client's list as it is (no copy is kept). A row not read yet shows its place
// alone and asks for its page (`onUnreadRow`); the list is bound again when a page
// arrives. Knows the player's place.
#include <functional>
#include <string>

#include "lib/TableViewController.h"
#include "ranking/RankingList.h"

class RankingTenkaScrollView : public TableViewControllerBase {
 public:
  static constexpr float kRowHeight = 80;

  int myRank = 0;  // the player's place, 0 when the list has no row of the player
  int nbTableData = 0;

  // Takes `rows` (the client's list, which outlives the panel) as the rows;
  // `ownUserName` marks the player's row.
  void Create(const RankingList& rows, const std::string& ownUserName,
              std::function<void(int place)> onUnreadRow = {});
  // The scroll position that brings the player's row to the top: 1 - (myRank - 1) / nbTableData.
  float MyRankScrollPosition() const;
  void JumpToMyRank();

 protected:
  int DataCount() const override { return nbTableData; }
  float CellHeightAtIndex(int) override { return kRowHeight; }
  TableViewCellBase* AttachCell(eng::Node& node) override;
  void BindCell(TableViewCellBase& cell, int index) override;

 private:
  const RankingList* rows_ = nullptr;
  std::string ownUserName_;
  std::function<void(int place)> onUnreadRow_;
};
