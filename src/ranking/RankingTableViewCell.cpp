/*
 * Fills one row of the regional ranking from its record. Bind must run first, since UpdateContent
 * writes through the node pointers it looks up without checking them.
 */
#include "ranking/RankingTableViewCell.h"

#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/NodeBinding.h"
#include "ranking/RankingText.h"

void RankingTableViewCell::Bind() {
  NodeBinding binding(GetNode(), "Prefabs/RankingPanel row");
  rankIcon = binding.Get<eng::Image>("rankIcon");
  rankText = binding.Get<eng::Text>("rankText");
  elapsedDaysText = binding.Get<eng::Text>("elapsedDaysText");
  daimyoText = binding.Get<eng::Text>("daimyoText");
  shiroText = binding.Get<eng::Text>("shiroText");
}

void RankingTableViewCell::UpdateContent(const RankingTableViewData& record) {
  RankingText::SetMedal(*rankIcon, record.rank);
  rankText->SetText(RankingText::Place(record.rank));
  // A damaged record carries -1 days; it keeps its row and place but shows question marks for the
  // count.
  elapsedDaysText->SetText(record.elapsedDays >= 0 ? RankingText::Days(record.elapsedDays) : "??日");
  daimyoText->SetText(record.daimyoName);
  shiroText->SetText(record.shiroName);
}
