#pragma once
// A row of the roster: the warlord's type mark and portrait, name, rank stars,
// home castle, coins and the coins to his next level, his technique, and the go
// button. Taps on the go button, the technique name and the warlord's name go to
// the list's actions with the warlord shown.
//
// Node names (the row template "cell" of Prefabs/BushoListPanel): bushoTypeMark,
// bushoTypeImage, attackPlanIcon (Image), nameText, attackPlanText (Text +
// Button), rankStars (RankStars node with its rankStarMaster), shiroText,
// kobanText, nextLevelText (Text), goButton (Button).
#include <array>
#include <string>

#include "battle/BushoTableViewData.h"
#include "lib/TableViewCell.h"

class BushoTableViewController;
class RankStars;
namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class BushoTableViewCell : public TableViewCell<BushoTableViewData> {
 public:
  eng::Image* bushoTypeMark = nullptr;
  eng::Image* bushoTypeImage = nullptr;
  std::array<std::string, 4> bushoTypeSprites{"portraits/portrait_0", "portraits/portrait_1",
                                              "portraits/portrait_2",
                                              "portraits/portrait_3"};  // Icon + Gender x 2
  eng::Text* nameText = nullptr;
  RankStars* rankStars = nullptr;
  eng::Text* shiroText = nullptr;
  eng::Text* kobanText = nullptr;
  eng::Text* nextLevelText = nullptr;
  eng::Image* attackPlanIcon = nullptr;
  std::array<std::string, 2> attackPlanIconSprites{"icons/waza_blue", "icons/waza_red"};  // by Icon
  eng::Text* attackPlanText = nullptr;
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

  static std::string NextLevelText(int koban);  // "あと{0}"
  // A row is named after the warlord it shows ("busho_12"), so a script can tap it.
  static std::string NodeName(int bushoId);

 private:
  BushoTableViewController* controller = nullptr;
  const BushoDataItem* busho = nullptr;
};
