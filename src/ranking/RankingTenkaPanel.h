#pragma once
// The national ranking ("全国番付"): the current term's online ranking as the
// client fetched it just before the panel opened, the player's own place and a
// button that scrolls the list to it.
//
// Node names (Prefabs/RankingTenkaPanel): RankingTenkaPanel (OpacityGroup + Image
// backdrop), windowBg (OpacityGroup), termText, myRankText (Text),
// jumpToMyRankButton, shareButton (Buttons), rankingTenkaScrollView (ScrollView +
// tableView settings; its row template "cell", see RankingTenkaCell).
#include <string_view>

#include "lib/WindowPanel.h"

class QuickRanking;
class RankingTenkaScrollView;
namespace eng {
class Button;
class Text;
}  // namespace eng

class RankingTenkaPanel : public WindowPanel<RankingTenkaPanel> {
 public:
  static constexpr std::string_view kClassName = "RankingTenkaPanel";

  RankingTenkaScrollView* rankingTenkaScrollView = nullptr;
  eng::Text* termText = nullptr;
  eng::Text* myRankText = nullptr;
  eng::Button* jumpToMyRankButton = nullptr;
  eng::Button* shareButton = nullptr;

  // On the game canvas, shown, with the list `client` holds (the client outlives
  // it); rows not read yet are asked of `client` as the list scrolls to them.
  static RankingTenkaPanel* Open(QuickRanking& client);

  void Init() override;

 protected:
  void OnFinishedShowWindow() override;

 private:
  void OnUnreadRow(int place);

  QuickRanking* client = nullptr;
};
