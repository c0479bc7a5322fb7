#pragma once
// A row of the regional ranking: medal (places 1 to 3), place, day count, house
// and home castle of one clear.
//
// Node names (the row template "cell" of Prefabs/RankingPanel): rankIcon (Image),
// rankText, elapsedDaysText, daimyoText, shiroText (Text).
#include "lib/TableViewCell.h"
#include "ranking/RankingRows.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class RankingTableViewCell : public TableViewCell<RankingTableViewData> {
 public:
  eng::Image* rankIcon = nullptr;
  eng::Text* rankText = nullptr;
  eng::Text* elapsedDaysText = nullptr;
  eng::Text* daimyoText = nullptr;
  eng::Text* shiroText = nullptr;

  void Bind();
  void UpdateContent(const RankingTableViewData& record) override;
};
