#pragma once
// The encyclopedia's list: one 160-unit row per warlord of a castle (master-data
// order), of the army (the lord first, then by rank and sort order), or of the
// twenty warlords with the most coins. The owner hands it the actions of the rows'
// taps.
#include <functional>
#include <string>

#include "lib/TableViewController.h"
#include "screens/zukan/ZukanTableViewData.h"

class ZukanTableViewController : public TableViewController<ZukanTableViewData> {
 public:
  static constexpr float kRowHeight = 160;
  static constexpr int kMyArmy = -1;      // Create(): the army under way
  static constexpr int kKobanTop20 = -2;  // Create(): the twenty richest warlords
  static constexpr int kKobanTopCount = 20;
  using BushoAction = std::function<void(const BushoDataItem&)>;

  // The list last built: a castle id, kMyArmy or kKobanTop20.
  int shiroId = 0;
  BushoAction onUseTicket;
  BushoAction onClickAttackPlanName;
  BushoAction onClickBushoName;

  // Rebuilds the rows of a castle id, kMyArmy or kKobanTop20; returns how many of a
  // castle's warlords are unlocked (0 for the two other lists).
  int Create(int shiroId);
  int GetDataCount() const { return static_cast<int>(tableData.size()); }
  // What a castle page's row shows in place of the castle, whose name is the page's
  // title: the name the warlord went by in the 1560s ("旧名 木下 藤吉郎"), if another.
  static std::string FormerNameText(const std::string& formerName) { return "旧名 " + formerName; }
  // Shows the next list built from its top (the rows are made anew).
  void ScrollToTop();
  // Every row's ticket group follows the tickets now held.
  void RefreshTicketGroups();

 protected:
  float CellHeightAtIndex(int) override { return kRowHeight; }
  TableViewCellBase* AttachCell(eng::Node& node) override;

 private:
  std::vector<int> BushoIdsOf(int shiroId) const;
  ZukanTableViewData MakeRow(const BushoDataItem& busho, const std::vector<int>& unlocked) const;
};
