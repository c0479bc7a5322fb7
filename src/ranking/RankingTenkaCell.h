#pragma once
// A row of the national ranking: medal (places 1 to 3), place, score in days, name
// and the time of day of the row's last update; red on the player's own row.
//
// Node names (the row template "cell" of Prefabs/RankingTenkaPanel): rankIcon
// (Image), rankText, elapsedDaysText, nameText (Text, without rich-text tags),
// dateText (Text).
#include "lib/TableViewCell.h"
#include "ranking/RankingData.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class RankingTenkaCell : public TableViewCellBase {
 public:
  static constexpr eng::Color kOwnColor{200, 24, 24, 255};
  static constexpr eng::Color kOtherColor{0, 0, 0, 255};
  // A name shrinks down to kMinNameFontSize to fit its cell, and is cut beyond that.
  static constexpr float kNameFontSize = 24;
  static constexpr float kMinNameFontSize = 16;
  // A time with its fraction of a second ("00:30:12.3450000") shrinks to its cell.
  static constexpr float kDateFontSize = 18;
  static constexpr float kMinDateFontSize = 12;

  eng::Image* rankIcon = nullptr;
  eng::Text* rankText = nullptr;
  eng::Text* elapsedDaysText = nullptr;
  eng::Text* nameText = nullptr;
  eng::Text* dateText = nullptr;

  void Bind();
  void UpdateContent(const RankingData& row, bool isOwn);
  // A place whose row is not read yet: the place alone.
  void ShowUnread(int place);
};
