/*
 * Rebuilds the region rows from the stored records on each call and returns the sum of their best
 * day counts.
 */
#include "ranking/RankingTopTableViewController.h"

#include "hub/GameScene.h"
#include "ranking/RankingRows.h"
#include "ranking/RankingTopTableViewCell.h"

int RankingTopTableViewController::Create(int max, int seasonNum) {
  const GameScene& scene = GameScene::Get();
  tableData.clear();
  int total = 0;
  for (int areaId = 1; areaId <= max; ++areaId) {
    const std::vector<std::string> records = scene.GetElapsedDaysRankingList(areaId, seasonNum);
    RankingTopTableViewData row{areaId, -1, {}};
    // The front record is taken as the best, so the list must come with the best first. Without
    // records the row keeps -1 and an empty name.
    if (!records.empty()) {
      const DayRecordFields best = DayRecordFields::Split(records.front());
      row.elapsedDays = best.days;
      row.optionStr = best.daimyoName;
    }
    // Once negative, the total stays so: 120 days, a missing region, then 90 days gives 120, -1,
    // -1.
    total = (total < 0 || row.elapsedDays < 0) ? -1 : total + row.elapsedDays;
    tableData.push_back(row);
  }
  UpdateContents();
  return total;
}

TableViewCellBase* RankingTopTableViewController::AttachCell(eng::Node& node) {
  auto* cell = node.AddComponent<RankingTopTableViewCell>();
  cell->Bind();
  return cell;
}
