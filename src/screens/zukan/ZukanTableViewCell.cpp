/*
 * Shows one warlord in a table row that can be filled again and again. Bind comes first and wires
 * the nodes and buttons; UpdateContent then takes a record and picks the locked or the unlocked
 * look. Since the row may have had the other look before, each look sets the opacity, portrait
 * height and lock parts anew. Taps go out through the controller's callbacks.
 */
#include "screens/zukan/ZukanTableViewCell.h"

#include "battle/RankStars.h"
#include "data/BushoDataItem.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "lib/NodeBinding.h"
#include "lib/Utils.h"
#include "screens/zukan/ZukanTableViewController.h"

void ZukanTableViewCell::Bind(ZukanTableViewController& owner) {
  controller = &owner;
  NodeBinding binding(GetNode(), "Prefabs/ZukanPanel row");
  group = binding.Root<eng::OpacityGroup>();
  row.Bind(
      binding, [this] { OnClickBushoName(); }, [this] { OnClickAttackPlanName(); });
  footerGroup = &binding.Node("footerGroup");
  lockedIcon = binding.Get<eng::Image>("lockedIcon");
  lockedRankStars = RankStars::AttachTo(binding.Node("lockedRankStars"));
  ticketNumText = binding.Get<eng::Text>("ticketNumText");
  useTicketButton = binding.Get<eng::Button>("useTicketButton");
  useTicketButton->AddListener([this] { OnClickUseTicketButton(); });
  // Taken before any shrinking. ShowUnlocked starts from this size each time, so a long castle
  // name does not leave the next one small.
  shiroFontSize = row.shiroText->fontSize;
}

std::string ZukanTableViewCell::TicketNumText(int n) { return "残り" + std::to_string(n) + "枚"; }

void ZukanTableViewCell::UpdateContent(const ZukanTableViewData& record) {
  busho = record.bushoDataItem;
  // Has to be set before ShowUnlocked, whose UpdateTicketGroup returns early on a locked row.
  isUnlocked = record.isUnlocked;
  GetNode().SetName(BushoRowView::NodeName(busho->Id));
  row.ShowPortrait(*busho);
  if (isUnlocked)
    ShowUnlocked(record);
  else
    ShowLocked(record);
}

void ZukanTableViewCell::ShowLocked(const ZukanTableViewData& record) {
  group->alpha = kLockedAlpha;
  SetPortraitY(0);
  row.nameText->SetText("");
  for (eng::Node* part : {&row.rankStars->GetNode(), &row.nextLevelText->GetNode(), &row.shiroText->GetNode(),
                          footerGroup, ticketNumText->GetNode().Parent()})
    part->SetActive(false);
  lockedIcon->GetNode().SetActive(true);
  lockedRankStars->GetNode().SetActive(true);
  // A locked row draws its stars from the warlord's Rank, not from a level: Rank 3 gives Draw(3,
  // 3, 0).
  const int rank = record.bushoDataItem->Rank;
  lockedRankStars->Draw(rank, rank, 0);
}

void ZukanTableViewCell::ShowUnlocked(const ZukanTableViewData& record) {
  group->alpha = 1;
  SetPortraitY(kPortraitRaise);
  for (eng::Node* part : {&row.shiroText->GetNode(), &row.rankStars->GetNode(), footerGroup})
    part->SetActive(true);
  row.ShowDetails(record);
  row.shiroText->ShrinkToFit(shiroFontSize, kMinShiroFontSize);
  lockedIcon->GetNode().SetActive(false);
  lockedRankStars->GetNode().SetActive(false);
  UpdateTicketGroup(record.nbKobanTicket);
}

void ZukanTableViewCell::SetPortraitY(float y) {
  eng::RectTransform& rect = row.bushoTypeImage->GetNode().Rect();
  rect.anchoredPosition = {rect.anchoredPosition.x, y};
}

void ZukanTableViewCell::UpdateTicketGroup(int nbTickets) {
  // Stored even for a locked row, as the press checks this number. With 3 tickets the group reads
  // "残り3枚"; with 0 it is hidden.
  nbKobanTicket = nbTickets;
  if (!isUnlocked) return;
  ticketNumText->GetNode().Parent()->SetActive(nbTickets > 0);
  ticketNumText->SetText(TicketNumText(nbTickets));
}

// The warlord is taken at the press: the row may show another one by the time
// the reaction has played.
void ZukanTableViewCell::OnClickUseTicketButton() {
  if (!busho) return;
  // With no ticket left the press spends nothing and only brings the ticket groups up to date.
  if (nbKobanTicket <= 0) {
    controller->RefreshTicketGroups();
    return;
  }
  const BushoDataItem* pressed = busho;
  // The controller is captured instead of the row, so the delayed action does not read the row's
  // fields.
  ZukanTableViewController* owner = controller;
  Utils::PlayButtonReaction(useTicketButton->GetNode(), [owner, pressed] {
    if (owner->onUseTicket) owner->onUseTicket(*pressed);
  });
}

void ZukanTableViewCell::OnClickAttackPlanName() {
  // A locked row ignores the tap, as does one not yet filled or without a listener.
  if (busho && isUnlocked && controller->onClickAttackPlanName) controller->onClickAttackPlanName(*busho);
}

void ZukanTableViewCell::OnClickBushoName() {
  if (busho && isUnlocked && controller->onClickBushoName) controller->onClickBushoName(*busho);
}
