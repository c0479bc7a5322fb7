#pragma once
// The national ranking ("全国番付"): the current term's online ranking as the
// client fetched it just before the panel opened, the player's own place and a
// button that scrolls the list to it.
#include <string_view>

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class QuickRanking;
class RankingTenkaScrollView;

class RankingTenkaPanel : public WindowPanel<RankingTenkaPanel> {
 public:
  static constexpr std::string_view kClassName = "RankingTenkaPanel";

  RankingTenkaScrollView* rankingTenkaScrollView = nullptr;
  Bound<eng::Text> termText{this, "termText"};
  Bound<eng::Text> myRankText{this, "myRankText"};
  Bound<eng::Button> jumpToMyRankButton{this, "jumpToMyRankButton"};
  Bound<eng::Button> shareButton{this, "shareButton"};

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
