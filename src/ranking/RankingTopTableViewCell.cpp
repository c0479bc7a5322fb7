/*
 * Turns one region's record into a row and opens that region's ranking from the detail button.
 * Bind must run before UpdateContent, which writes through the pointers Bind fills. The click
 * handler uses the areaId of the latest UpdateContent, so a row bound anew opens the region it
 * shows now.
 */
#include "ranking/RankingTopTableViewCell.h"

#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/NodeBinding.h"
#include "lib/Utils.h"
#include "ranking/RankingPanel.h"
#include "ranking/RankingText.h"
#include "ranking/RankingTopPanel.h"
#include "rules/campaign/RegionRules.h"

void RankingTopTableViewCell::Bind() {
  NodeBinding binding(GetNode(), "Prefabs/RankingTopPanel row");
  sakuraIcon = binding.Get<eng::Image>("sakuraIcon");
  areaNameText = binding.Get<eng::Text>("areaNameText");
  elapsedDaysText = binding.Get<eng::Text>("elapsedDaysText");
  optionText = binding.Get<eng::Text>("optionText");
  detailButton = binding.Get<eng::Button>("detailButton");
  detailButton->AddListener([this] { OnClickDetailButton(); });
}

void RankingTopTableViewCell::UpdateContent(const RankingTopTableViewData& record) {
  areaId = record.areaId;
  areaNameText->SetText(RegionRules::GetAreaName(record.areaId));
  optionText->SetText(RankingText::ShownName(record.optionStr));
  // A negative count marks a region without a record; 0 days still counts as cleared.
  const bool cleared = record.elapsedDays >= 0;
  elapsedDaysText->SetText(cleared ? RankingText::Days(record.elapsedDays) : "未統一");
  detailButton->interactable = cleared;
  sakuraIcon->color = cleared ? eng::Color::White() : kSakuraGrey;
}

void RankingTopTableViewCell::OnClickDetailButton() {
  // The region is copied at the tap, so binding the row anew during the button's reaction cannot
  // change what opens. The season is read only when the action runs, and is 0 if the overview has
  // closed by then.
  const int area = areaId;
  Utils::PlayButtonReaction(detailButton->GetNode(), [area] {
    const int seasonNum = RankingTopPanel::Instance ? RankingTopPanel::Instance->GetSeasonNum() : 0;
    RankingPanel::Open(area, seasonNum);
  });
}
