/*
 * Gathers what a warlord's row shows and puts it on the row's widgets. BushoRowData::Of reads
 * everything from the scene in one go, and BushoRowView only displays the result. Bind has to run
 * first, because the widget pointers are null until then. The portrait is drawn apart from the
 * details, so a row can show the one without the other.
 */
#include "battle/BushoRow.h"

#include "battle/RankStars.h"
#include "data/BushoDataItem.h"
#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "hub/GameScene.h"
#include "lib/NodeBinding.h"
#include "lib/Utils.h"

BushoRowData BushoRowData::Of(const BushoDataItem& busho) {
  GameScene& scene = GameScene::Get();
  const ShiroDataItem* shiro = scene.Data().GetShiroDataItem(busho.ShiroId);
  return {&busho,
          shiro ? shiro->Name : std::string("??"),
          scene.Koban().GetKoban(busho.Id),
          scene.Koban().CalcKobanToNextBushoLevel(busho.Id),
          scene.Koban().CalcBushoLevel(busho.Id),
          scene.IsTiredOnMap(busho.Id),
          scene.GetAttackPlanName(busho)};
}

void BushoRowView::Bind(NodeBinding& binding, std::function<void()> onClickBushoName,
                        std::function<void()> onClickAttackPlanName) {
  bushoTypeMark = binding.Get<eng::Image>("bushoTypeMark");
  bushoTypeImage = binding.Get<eng::Image>("bushoTypeImage");
  nameText = binding.Get<eng::Text>("nameText");
  rankStars = RankStars::AttachTo(binding.Node("rankStars"));
  shiroText = binding.Get<eng::Text>("shiroText");
  kobanText = binding.Get<eng::Text>("kobanText");
  nextLevelText = binding.Get<eng::Text>("nextLevelText");
  attackPlanIcon = binding.Get<eng::Image>("attackPlanIcon");
  attackPlanText = binding.Get<eng::Text>("attackPlanText");
  binding.Get<eng::Button>("nameText")->AddListener(std::move(onClickBushoName));
  binding.Get<eng::Button>("attackPlanText")->AddListener(std::move(onClickAttackPlanName));
}

void BushoRowView::ShowPortrait(const BushoDataItem& busho) {
  bushoTypeMark->color = busho.IsBlue() ? GameConstants::bushoTypeColor0 : GameConstants::bushoTypeColor1;
  // The four sprites run through the icons of gender 0 first, then those of gender 1: Icon 1 with
  // Gender 0 takes index 1, and Icon 1 with Gender 1 takes 1 + 2 = 3.
  bushoTypeImage->sprite = Utils::SpriteAt(bushoTypeSprites, busho.Icon + busho.Gender * 2);
}

void BushoRowView::ShowDetails(const BushoRowData& row) {
  const BushoDataItem& busho = *row.bushoDataItem;
  nameText->SetText(busho.Name);
  rankStars->SetNbRankStar(busho, row.level, row.isTiredOnMap);
  shiroText->SetText(row.shiroName);
  kobanText->SetText(std::to_string(row.nbKoban));
  // At the top level the count is -1 and the text is hidden. The state is set on every call, both
  // ways, because the same row may show a warlord with a next level afterwards.
  nextLevelText->GetNode().SetActive(row.kobanToNextLevel >= 0);
  nextLevelText->SetText(NextLevelText(row.kobanToNextLevel));
  attackPlanIcon->sprite = Utils::SpriteAt(attackPlanIconSprites, busho.Icon);
  attackPlanText->SetText(row.attackPlanName);
}

std::string BushoRowView::NextLevelText(int koban) { return "あと" + std::to_string(koban); }

std::string BushoRowView::NodeName(int bushoId) { return "busho_" + std::to_string(bushoId); }
