/*
 * Shows one warlord in a row of the roster and reports taps on it to the table controller. Bind
 * wires the widgets once, and UpdateContent then fills the row again for each record it is given.
 * The taps read the warlord stored by the latest UpdateContent and do nothing before the first
 * one.
 */
#include "battle/BushoTableViewCell.h"

#include "battle/BushoTableViewController.h"
#include "data/BushoDataItem.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "lib/NodeBinding.h"
#include "lib/Utils.h"

namespace {

constexpr eng::Color kUsablePlanColor{0, 0, 0, 255};
constexpr eng::Color kUnusablePlanColor{128, 128, 128, 255};
constexpr float kMinPlanFontSize = 16;

}  // namespace

void BushoTableViewCell::Bind(BushoTableViewController& owner) {
  controller = &owner;
  NodeBinding binding(GetNode(), "Prefabs/BushoListPanel row");
  row.Bind(
      binding, [this] { OnClickBushoName(); }, [this] { OnClickAttackPlanName(); });
  // Has to be read before any record is shown, since UpdateContent shrinks the text.
  attackPlanFontSize = row.attackPlanText->fontSize;
  goButton = binding.Get<eng::Button>("goButton");
  goButton->AddListener([this] { OnClickGoButton(); });
}

void BushoTableViewCell::UpdateContent(const BushoTableViewData& record) {
  busho = record.bushoDataItem;
  GetNode().SetName(BushoRowView::NodeName(busho->Id));
  row.ShowPortrait(*busho);
  row.ShowDetails(record);
  // Fitting starts from the template's size each time, so a short name following a long one does
  // not keep the smaller size.
  row.attackPlanText->ShrinkToFit(attackPlanFontSize, kMinPlanFontSize);  // "流言飛語++" beside the go button
  row.attackPlanText->color = record.isAttackPlanUsable ? kUsablePlanColor : kUnusablePlanColor;
}

// The warlord is taken at the press: the row may show another one by the time
// the reaction has played.
void BushoTableViewCell::OnClickGoButton() {
  if (!busho) return;
  const BushoDataItem* pressed = busho;
  // The controller is copied out as well, so the delayed callback uses nothing of the cell itself.
  BushoTableViewController* owner = controller;
  Utils::PlayButtonReaction(goButton->GetNode(), [owner, pressed] {
    if (owner->onClickGoButton) owner->onClickGoButton(*pressed);
  });
}

void BushoTableViewCell::OnClickAttackPlanName() {
  if (busho && controller->onClickAttackPlanName) controller->onClickAttackPlanName(*busho);
}

void BushoTableViewCell::OnClickBushoName() {
  if (busho && controller->onClickBushoName) controller->onClickBushoName(*busho);
}
