#include "battle/BushoTableViewCell.h"

#include "battle/BushoTableViewController.h"
#include "battle/RankStars.h"
#include "data/BushoDataItem.h"
#include "data/GameConstants.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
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
  bushoTypeMark = binding.Get<eng::Image>("bushoTypeMark");
  bushoTypeImage = binding.Get<eng::Image>("bushoTypeImage");
  nameText = binding.Get<eng::Text>("nameText");
  rankStars = RankStars::AttachTo(binding.Node("rankStars"));
  shiroText = binding.Get<eng::Text>("shiroText");
  kobanText = binding.Get<eng::Text>("kobanText");
  nextLevelText = binding.Get<eng::Text>("nextLevelText");
  attackPlanIcon = binding.Get<eng::Image>("attackPlanIcon");
  attackPlanText = binding.Get<eng::Text>("attackPlanText");
  attackPlanFontSize = attackPlanText->fontSize;
  goButton = binding.Get<eng::Button>("goButton");
  goButton->AddListener([this] { OnClickGoButton(); });
  binding.Get<eng::Button>("attackPlanText")->AddListener([this] { OnClickAttackPlanName(); });
  binding.Get<eng::Button>("nameText")->AddListener([this] { OnClickBushoName(); });
}

std::string BushoTableViewCell::NodeName(int bushoId) { return "busho_" + std::to_string(bushoId); }

std::string BushoTableViewCell::NextLevelText(int koban) { return "あと" + std::to_string(koban); }

void BushoTableViewCell::UpdateContent(const BushoTableViewData& record) {
  busho = record.bushoDataItem;
  GetNode().SetName(NodeName(busho->Id));
  bushoTypeMark->color = busho->IsBlue() ? GameConstants::bushoTypeColor0 : GameConstants::bushoTypeColor1;
  bushoTypeImage->sprite = Utils::SpriteAt(bushoTypeSprites, busho->Icon + busho->Gender * 2);
  nameText->SetText(busho->Name);
  rankStars->SetNbRankStar(*busho, record.level, record.isTiredOnMap);
  shiroText->SetText(record.shiroName);
  kobanText->SetText(std::to_string(record.nbKoban));
  nextLevelText->GetNode().SetActive(record.kobanToNextLevel >= 0);
  nextLevelText->SetText(NextLevelText(record.kobanToNextLevel));
  attackPlanIcon->sprite = Utils::SpriteAt(attackPlanIconSprites, busho->Icon);
  attackPlanText->SetText(record.attackPlanName);
  attackPlanText->ShrinkToFit(attackPlanFontSize, kMinPlanFontSize);  // "流言飛語++" beside the go button
  attackPlanText->color = record.isAttackPlanUsable ? kUsablePlanColor : kUnusablePlanColor;
}

// The warlord is taken at the press: the row may show another one by the time
// the reaction has played.
void BushoTableViewCell::OnClickGoButton() {
  if (!busho) return;
  const BushoDataItem* pressed = busho;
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
