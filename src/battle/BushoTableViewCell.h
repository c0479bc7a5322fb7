#pragma once
// A row of the roster: the warlord's type mark and portrait, name, rank stars,
// home castle, coins and the coins to his next level, his technique, and the go
// button. Taps on the go button, the technique name and the warlord's name go to
// the list's actions with the warlord shown.
//
// Node names (the row template "cell" of Prefabs/BushoListPanel): those of
// BushoRowView, and goButton (Button).
#include "battle/BushoTableViewData.h"
#include "lib/TableViewCell.h"

class BushoTableViewController;
namespace eng {
class Button;
}  // namespace eng

class BushoTableViewCell : public TableViewCell<BushoTableViewData> {
 public:
  BushoRowView row;
  float attackPlanFontSize = 0;  // the template's, before a long name shrinks it
  eng::Button* goButton = nullptr;

  // Binds the row's widgets (on a fresh copy of the row template) and wires its
  // taps to `controller`'s actions.
  void Bind(BushoTableViewController& controller);
  void UpdateContent(const BushoTableViewData& record) override;

  // The warlord shown (null before the first record).
  const BushoDataItem* GetBusho() const { return busho; }
  // The go button's press: the button reaction, then the list's go action.
  void OnClickGoButton();
  void OnClickAttackPlanName();
  void OnClickBushoName();

 private:
  BushoTableViewController* controller = nullptr;
  const BushoDataItem* busho = nullptr;
};
