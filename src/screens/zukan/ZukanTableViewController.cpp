/*
 * Turns a list id into warlord ids, the ids into row records, and lets the table view base draw
 * them through ZukanTableViewCell. Create drives this: it stores the id, then calls BushoIdsOf and
 * MakeRow, so MakeRow can tell a castle's page from the two other lists. Rows carry copies of the
 * unlock state and ticket count, which go stale when the progress record changes until a rebuild
 * or, for tickets, RefreshTicketGroups.
 */
#include "screens/zukan/ZukanTableViewController.h"

#include <algorithm>

#include "data/BushoDataItem.h"
#include "data/ItemDataItem.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/scene/ScrollView.h"
#include "hub/GameScene.h"
#include "screens/zukan/ZukanTableViewCell.h"

std::vector<int> ZukanTableViewController::BushoIdsOf(int id) const {
  GameScene& scene = GameScene::Get();
  const MasterData& data = scene.Data();
  std::vector<int> ids;
  if (id == kMyArmy) {
    ids = scene.Record().GetBushoList();
    const int lord = scene.Koban().GetDaimyoBushoId();
    // Ids without master data compare equal to each other and come after the known ones, which
    // keeps the ordering consistent for the sort; Create drops them later.
    auto rankThenSort = [&data, lord](int a, int b) {
      const BushoDataItem* x = data.GetBushoDataItem(a);
      const BushoDataItem* y = data.GetBushoDataItem(b);
      if ((a == lord) != (b == lord)) return a == lord;
      if (!x || !y) return x != nullptr;
      return x->Rank != y->Rank ? x->Rank > y->Rank : x->SortId < y->SortId;
    };
    std::stable_sort(ids.begin(), ids.end(), rankThenSort);
  } else if (id == kKobanTop20) {
    ids = scene.Koban().GetKobanBestList(kKobanTopCount);
  } else {
    data.LoopBushoDataItem([&ids, id](const BushoDataItem& busho) {
      if (busho.ShiroId == id) ids.push_back(busho.Id);
    });
  }
  return ids;
}

int ZukanTableViewController::Create(int id) {
  shiroId = id;
  GameScene& scene = GameScene::Get();
  const std::vector<int> unlocked = scene.Record().GetUnlockedBushoList();
  tableData.clear();
  int nbUnlocked = 0;
  for (int bushoId : BushoIdsOf(id)) {
    const BushoDataItem* busho = scene.Data().GetBushoDataItem(bushoId);
    if (!busho) {
      eng::Log::Warning("encyclopedia: no warlord " + std::to_string(bushoId) + "; left out");
      continue;
    }
    tableData.push_back(MakeRow(*busho, unlocked));
    if (tableData.back().isUnlocked) ++nbUnlocked;
  }
  UpdateContents();
  return id > 0 ? nbUnlocked : 0;
}

ZukanTableViewData ZukanTableViewController::MakeRow(const BushoDataItem& busho,
                                                     const std::vector<int>& unlocked) const {
  const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), busho.Id) != unlocked.end();
  ZukanTableViewData row{BushoRowData::Of(busho), isUnlocked,
                         GameScene::Get().Record().GetNbItems(ItemDataItem::kKobanTicket)};
  // Only castle ids are above 0, so the army and top-twenty lists leave this name unset even for a
  // warlord who has one.
  if (shiroId > 0 && !busho.FormerName.empty()) row.shiroName = FormerNameText(busho.FormerName);
  return row;
}

void ZukanTableViewController::ScrollToTop() {
  ClearCells();
  CachedScrollRect()->StopMovement();
  CachedScrollRect()->SetNormalizedPosition({0, 1});
}

void ZukanTableViewController::RefreshTicketGroups() {
  const int tickets = GameScene::Get().Record().GetNbItems(ItemDataItem::kKobanTicket);
  // The records are updated as well as the live cells: a cell filled later from an old record
  // would bring back the old count. The cast below holds because AttachCell gives each row a
  // ZukanTableViewCell.
  for (ZukanTableViewData& row : tableData) row.nbKobanTicket = tickets;
  for (TableViewCellBase* cell : Cells()) static_cast<ZukanTableViewCell*>(cell)->UpdateTicketGroup(tickets);
}

TableViewCellBase* ZukanTableViewController::AttachCell(eng::Node& node) {
  auto* cell = node.AddComponent<ZukanTableViewCell>();
  cell->Bind(*this);
  return cell;
}
