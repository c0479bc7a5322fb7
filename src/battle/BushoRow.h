#pragma once
// What a warlord's row shows in the roster and in the encyclopedia alike: his type
// mark and portrait, name, rank stars, home castle, coins and the coins to his next
// level, and his technique. The lists read a BushoRowData from the progress record;
// the row's widgets only show it.
//
// Node names (in both row templates): bushoTypeMark, bushoTypeImage, attackPlanIcon
// (Image), nameText, attackPlanText (Text + Button), rankStars (RankStars node with
// its rankStarMaster), shiroText, kobanText, nextLevelText (Text).
#include <array>
#include <functional>
#include <string>

class NodeBinding;
class RankStars;
struct BushoDataItem;
namespace eng {
class Image;
class Text;
}  // namespace eng

struct BushoRowData {
  const BushoDataItem* bushoDataItem = nullptr;
  std::string shiroName;      // home castle
  int nbKoban = 0;            // coins gathered over all campaigns
  int kobanToNextLevel = -1;  // coins still missing for the next level; -1 at the top level
  int level = 0;
  bool isTiredOnMap = false;   // one star less
  std::string attackPlanName;  // with the level's "+" marks

  // `busho`'s row as the progress record has it now.
  static BushoRowData Of(const BushoDataItem& busho);
};

class BushoRowView {
 public:
  eng::Image* bushoTypeMark = nullptr;
  eng::Image* bushoTypeImage = nullptr;
  std::array<std::string, 4> bushoTypeSprites{"portraits/portrait_0", "portraits/portrait_1",
                                              "portraits/portrait_2",
                                              "portraits/portrait_3"};  // Icon + Gender x 2
  eng::Text* nameText = nullptr;
  RankStars* rankStars = nullptr;
  eng::Text* shiroText = nullptr;
  eng::Text* kobanText = nullptr;
  eng::Text* nextLevelText = nullptr;
  eng::Image* attackPlanIcon = nullptr;
  std::array<std::string, 2> attackPlanIconSprites{"icons/waza_blue", "icons/waza_red"};  // by Icon
  eng::Text* attackPlanText = nullptr;

  // Binds the widgets and wires taps on the warlord's and the technique's names.
  void Bind(NodeBinding& binding, std::function<void()> onClickBushoName,
            std::function<void()> onClickAttackPlanName);
  // The type mark and portrait, which a locked encyclopedia row shows too.
  void ShowPortrait(const BushoDataItem& busho);
  void ShowDetails(const BushoRowData& row);

  static std::string NextLevelText(int koban);  // "あと{0}"
  // A row is named after the warlord it shows ("busho_12"), so a script can tap it.
  static std::string NodeName(int bushoId);
};
