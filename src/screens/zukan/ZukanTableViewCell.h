#pragma once
// A row of the encyclopedia. Unlocked: the warlord's type mark and portrait, name,
// rank stars, home castle, coins and the coins to his next level, his technique,
// and the koban-ticket button while tickets are held. Locked: dimmed, the portrait
// centred, a padlock and his rank only. Taps on the ticket button, the technique
// name and the warlord's name go to the list's actions with the warlord shown.
//
// Node names (the row template "cell" of Prefabs/ZukanPanel): cell (OpacityGroup),
// those of BushoRowView, lockedIcon (Image), lockedRankStars (RankStars node with
// its rankStarMaster), footerGroup (the coins and technique line), ticketNumText
// (Text; its parent is the ticket group), useTicketButton (Button).
#include "battle/BushoRow.h"
#include "lib/TableViewCell.h"
#include "screens/zukan/ZukanTableViewData.h"

class RankStars;
class ZukanTableViewController;
namespace eng {
class Button;
class Image;
class Node;
class OpacityGroup;
class Text;
}  // namespace eng

class ZukanTableViewCell : public TableViewCell<ZukanTableViewData> {
 public:
  static constexpr float kLockedAlpha = 0.5f;
  static constexpr float kPortraitRaise = 17;     // unlocked: the portrait leaves room for the name
  static constexpr float kMinShiroFontSize = 16;  // "旧名 木下 藤吉郎" beside five stars

  eng::OpacityGroup* group = nullptr;
  BushoRowView row;
  eng::Node* footerGroup = nullptr;
  eng::Image* lockedIcon = nullptr;
  RankStars* lockedRankStars = nullptr;
  eng::Text* ticketNumText = nullptr;
  eng::Button* useTicketButton = nullptr;
  float shiroFontSize = 0;  // the template's, before a long former name shrinks it

  // Binds the row's widgets (on a fresh copy of the row template) and wires its
  // taps to `controller`'s actions.
  void Bind(ZukanTableViewController& controller);
  void UpdateContent(const ZukanTableViewData& record) override;
  // Unlocked rows show the ticket group while a ticket is held ("残り{0}枚").
  void UpdateTicketGroup(int nbKobanTicket);

  // The warlord shown (null before the first record).
  const BushoDataItem* GetBusho() const { return busho; }
  void OnClickUseTicketButton();
  void OnClickAttackPlanName();
  void OnClickBushoName();

  static std::string TicketNumText(int n);  // "残り{0}枚"

 private:
  void ShowLocked(const ZukanTableViewData& record);
  void ShowUnlocked(const ZukanTableViewData& record);
  void SetPortraitY(float y);

  ZukanTableViewController* controller = nullptr;
  const BushoDataItem* busho = nullptr;
  bool isUnlocked = false;
  int nbKobanTicket = 0;
};
