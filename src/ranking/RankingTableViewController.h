#pragma once
// The regional ranking's list: one 72-unit row per clear, in the list's order.
#include <string>
#include <vector>

#include "lib/TableViewController.h"
#include "ranking/RankingRows.h"

class RankingTableViewController : public TableViewController<RankingTableViewData> {
 public:
  static constexpr float kRowHeight = 72;

  // One row per day record, places from 1 in list order; returns the row count.
  int Create(const std::vector<std::string>& rankingList);

 protected:
  float CellHeightAtIndex(int) override { return kRowHeight; }
  TableViewCellBase* AttachCell(eng::Node& node) override;
};
