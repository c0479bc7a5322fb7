/*
 * Draws one place of the national ranking, either with its row or as a placeholder while the row
 * is not read. Bind has to run before both, as they write through the pointers it sets.
 */
#include "ranking/RankingTenkaCell.h"

#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/NodeBinding.h"
#include "ranking/RankingText.h"

void RankingTenkaCell::Bind() {
  NodeBinding binding(GetNode(), "Prefabs/RankingTenkaPanel row");
  rankIcon = binding.Get<eng::Image>("rankIcon");
  rankText = binding.Get<eng::Text>("rankText");
  elapsedDaysText = binding.Get<eng::Text>("elapsedDaysText");
  nameText = binding.Get<eng::Text>("nameText");
  dateText = binding.Get<eng::Text>("dateText");
}

void RankingTenkaCell::UpdateContent(const RankingData& row, bool isOwn) {
  RankingText::SetMedal(*rankIcon, row.rankNum);
  rankText->SetText(RankingText::Place(row.rankNum));
  elapsedDaysText->SetText(RankingText::Days(row.score));
  nameText->SetText(RankingText::ShownName(row.name));
  nameText->ShrinkOrCutToFit(kNameFontSize, kMinNameFontSize);
  dateText->SetText(RankingText::TimeOfDay(row.updateDate));
  dateText->ShrinkToFit(kDateFontSize, kMinDateFontSize);
  // Set on every update, for other players too, so a cell that last showed the player's own row
  // does not keep its colour.
  for (eng::Text* text : {rankText, elapsedDaysText, nameText, dateText})
    text->color = isOwn ? kOwnColor : kOtherColor;
}

// The place is known without the row, so medal and number already appear; the other texts are
// blanked to remove what the cell showed before.
void RankingTenkaCell::ShowUnread(int place) {
  RankingText::SetMedal(*rankIcon, place);
  rankText->SetText(RankingText::Place(place));
  for (eng::Text* text : {elapsedDaysText, nameText, dateText}) text->SetText("");
  for (eng::Text* text : {rankText, elapsedDaysText, nameText, dateText}) text->color = kOtherColor;
}
