#pragma once
// The record overview's list: one 100-unit row per region with its best clear.
#include "lib/TableViewController.h"
#include "ranking/RankingRows.h"

class RankingTopTableViewController : public TableViewController<RankingTopTableViewData> {
 public:
  static constexpr float kRowHeight = 100;

  // Rebuilds the list with regions 1 to `max` from their records of `seasonNum`.
  // The sum of their best day counts when every one has a record, else -1.
  int Create(int max, int seasonNum);

 protected:
  float CellHeightAtIndex(int) override { return kRowHeight; }
  TableViewCellBase* AttachCell(eng::Node& node) override;
};
