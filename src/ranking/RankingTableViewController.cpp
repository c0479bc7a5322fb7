/*
 * Turns day records into table rows and supplies the cells that draw them.
 */
#include "ranking/RankingTableViewController.h"

#include "ranking/RankingTableViewCell.h"

int RankingTableViewController::Create(const std::vector<std::string>& rankingList) {
  tableData.clear();
  for (const std::string& element : rankingList) {
    const DayRecordFields fields = DayRecordFields::Split(element);
    // The place is the current size plus one, so the list must arrive best first; equal day counts
    // still get different places.
    tableData.push_back(
        {static_cast<int>(tableData.size()) + 1, fields.days, fields.daimyoName, fields.shiroName});
  }
  UpdateContents();
  return static_cast<int>(tableData.size());
}

TableViewCellBase* RankingTableViewController::AttachCell(eng::Node& node) {
  auto* cell = node.AddComponent<RankingTableViewCell>();
  cell->Bind();
  return cell;
}
