#include "screens/zukan/ZukanTableViewCell.h"

#include "battle/BushoTableViewCell.h"
#include "battle/RankStars.h"
#include "data/BushoDataItem.h"
#include "data/GameConstants.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "lib/NodeBinding.h"
#include "lib/Utils.h"
#include "screens/zukan/ZukanTableViewController.h"

namespace {

template <size_t N>
const std::string& SpriteAt(const std::array<std::string, N>& sprites, int index) {
  static const std::string none;
  return index >= 0 && index < static_cast<int>(N) ? sprites[static_cast<size_t>(index)] : none;
}

}  // namespace

void ZukanTableViewCell::Bind(ZukanTableViewController& owner) {
  controller = &owner;
  NodeBinding binding(GetNode(), "Prefabs/ZukanPanel row");
  group = binding.Root<eng::OpacityGroup>();
  bushoTypeMark = binding.Get<eng::Image>("bushoTypeMark");
  bushoTypeImage = binding.Get<eng::Image>("bushoTypeImage");
  nameText = binding.Get<eng::Text>("nameText");
  rankStars = RankStars::AttachTo(binding.Node("rankStars"));
  footerGroup = &binding.Node("footerGroup");
  attackPlanIcon = binding.Get<eng::Image>("attackPlanIcon");
  attackPlanText = binding.Get<eng::Text>("attackPlanText");
  kobanText = binding.Get<eng::Text>("kobanText");
  nextLevelText = binding.Get<eng::Text>("nextLevelText");
  shiroText = binding.Get<eng::Text>("shiroText");
  lockedIcon = binding.Get<eng::Image>("lockedIcon");
  lockedRankStars = RankStars::AttachTo(binding.Node("lockedRankStars"));
  ticketNumText = binding.Get<eng::Text>("ticketNumText");
  useTicketButton = binding.Get<eng::Button>("useTicketButton");
  useTicketButton->AddListener([this] { OnClickUseTicketButton(); });
  binding.Get<eng::Button>("attackPlanText")->AddListener([this] { OnClickAttackPlanName(); });
  binding.Get<eng::Button>("nameText")->AddListener([this] { OnClickBushoName(); });
}

std::string ZukanTableViewCell::NodeName(int bushoId) { return "busho_" + std::to_string(bushoId); }

std::string ZukanTableViewCell::TicketNumText(int n) { return "残り" + std::to_string(n) + "枚"; }

void ZukanTableViewCell::UpdateContent(const ZukanTableViewData& record) {
  busho = record.bushoDataItem;
  isUnlocked = record.isUnlocked;
  GetNode().SetName(NodeName(busho->Id));
  bushoTypeMark->color = busho->IsBlue() ? GameConstants::bushoTypeColor0 : GameConstants::bushoTypeColor1;
  bushoTypeImage->sprite = SpriteAt(bushoTypeSprites, busho->Icon + busho->Gender * 2);
  if (isUnlocked)
    ShowUnlocked(record);
  else
    ShowLocked(record);
}

void ZukanTableViewCell::ShowLocked(const ZukanTableViewData& record) {
  group->alpha = kLockedAlpha;
  SetPortraitY(0);
  nameText->SetText("");
  for (eng::Node* part : {&rankStars->GetNode(), &nextLevelText->GetNode(), &shiroText->GetNode(),
                          footerGroup, ticketNumText->GetNode().Parent()})
    part->SetActive(false);
  lockedIcon->GetNode().SetActive(true);
  lockedRankStars->GetNode().SetActive(true);
  const int rank = record.bushoDataItem->Rank;
  lockedRankStars->Draw(rank, rank, 0);
}

void ZukanTableViewCell::ShowUnlocked(const ZukanTableViewData& record) {
  group->alpha = 1;
  SetPortraitY(kPortraitRaise);
  nameText->SetText(busho->Name);
  shiroText->GetNode().SetActive(true);
  shiroText->SetText(record.shiroName);
  rankStars->GetNode().SetActive(true);
  rankStars->SetNbRankStar(*busho, record.level, record.isTiredOnMap);
  footerGroup->SetActive(true);
  kobanText->SetText(std::to_string(record.nbKoban));
  nextLevelText->GetNode().SetActive(record.kobanToNextLevel >= 0);
  nextLevelText->SetText(BushoTableViewCell::NextLevelText(record.kobanToNextLevel));
  attackPlanIcon->sprite = SpriteAt(attackPlanIconSprites, busho->Icon);
  attackPlanText->SetText(record.attackPlanName);
  lockedIcon->GetNode().SetActive(false);
  lockedRankStars->GetNode().SetActive(false);
  UpdateTicketGroup(record.nbKobanTicket);
}

void ZukanTableViewCell::SetPortraitY(float y) {
  eng::RectTransform& rect = bushoTypeImage->GetNode().Rect();
  rect.anchoredPosition = {rect.anchoredPosition.x, y};
}

void ZukanTableViewCell::UpdateTicketGroup(int nbTickets) {
  nbKobanTicket = nbTickets;
  if (!isUnlocked) return;
  ticketNumText->GetNode().Parent()->SetActive(nbTickets > 0);
  ticketNumText->SetText(TicketNumText(nbTickets));
}

// The warlord is taken at the press: the row may show another one by the time
// the reaction has played.
void ZukanTableViewCell::OnClickUseTicketButton() {
  if (!busho) return;
  if (nbKobanTicket <= 0) {
    controller->RefreshTicketGroups();
    return;
  }
  const BushoDataItem* pressed = busho;
  ZukanTableViewController* owner = controller;
  Utils::PlayButtonReaction(useTicketButton->GetNode(), [owner, pressed] {
    if (owner->onUseTicket) owner->onUseTicket(*pressed);
  });
}

void ZukanTableViewCell::OnClickAttackPlanName() {
  if (busho && isUnlocked && controller->onClickAttackPlanName) controller->onClickAttackPlanName(*busho);
}

void ZukanTableViewCell::OnClickBushoName() {
  if (busho && isUnlocked && controller->onClickBushoName) controller->onClickBushoName(*busho);
}
