#pragma once
// A region row of the record overview: the region's name, its best day count or
// "未統一", the house of the best clear, and the detail button that opens the
// region's own ranking (not interactive without a record). The cherry blossom is
// greyed until the region has a record.
//
// Node names (the row template "cell" of Prefabs/RankingTopPanel): sakuraIcon
// (Image), areaNameText, elapsedDaysText, optionText (Text), detailButton (Button).
#include "lib/TableViewCell.h"
#include "ranking/RankingRows.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class RankingTopTableViewCell : public TableViewCell<RankingTopTableViewData> {
 public:
  static constexpr eng::Color kSakuraGrey{150, 150, 150, 160};

  eng::Image* sakuraIcon = nullptr;
  eng::Text* areaNameText = nullptr;
  eng::Text* elapsedDaysText = nullptr;
  eng::Text* optionText = nullptr;
  eng::Button* detailButton = nullptr;
  int areaId = 0;

  void Bind();
  void UpdateContent(const RankingTopTableViewData& record) override;

 private:
  void OnClickDetailButton();
};
