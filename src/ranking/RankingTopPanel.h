#pragma once
// The record overview ("番付"), from the title's record button: each region's best
// day count, appearing row by row, and once every region is unified the total
// counted up under the medal of the whole country; the player's ranking name with
// its editor; earlier seasons; and the way into the national ranking, which posts
// the total and fetches the term's ranking behind a busy indicator.
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"
#include "ranking/QuickRanking.h"

class RankingTopTableViewController;

class RankingTopPanel : public WindowPanel<RankingTopPanel> {
 public:
  static constexpr std::string_view kClassName = "RankingTopPanel";
  static constexpr int kNbArea = 8;
  static constexpr float kRowInterval = 0.05f;
  static constexpr int kTenkaSe = 19;
  static constexpr float kTenkaWait = 1;
  static constexpr float kCountTime = 1;

  RankingTopTableViewController* rankingTopTableViewController = nullptr;
  Bound<eng::Text> seasonText{this, "seasonText"};
  Bound<eng::Button> prevSeasonButton{this, "prevSeasonButton"};
  Bound<eng::Button> worldRankingButton{this, "worldRankingButton"};
  Bound<eng::Image> tenkaImage{this, "tenkaImage"};
  Bound<eng::Text> totalElapsedDaysText{this, "totalElapsedDaysText"};
  Bound<eng::Text> notClearedText{this, "notClearedText"};
  Bound<eng::Button> editNameButton{this, "editNameButton"};
  Bound<eng::Text> nameText{this, "nameText"};
  Bound<eng::Button> shareButton{this, "shareButton"};
  int totalElapsedDays = -1;  // the sum of the regions' best day counts; -1 while one is missing
  int seasonNum = 0;

  // Makes the overview under `parent` and shows it. The national ranking goes
  // through the game's client.
  static RankingTopPanel* Open(eng::Node& parent);

  void Init() override;
  int GetSeasonNum() const { return seasonNum; }
  // Shows the player's ranking name (the name editor calls it as it closes).
  void UpdateSengokuName();
  static std::string TotalText(int days);  // "かかった日数 : {0}日"

 protected:
  void OnFinishedShowWindow() override;

 private:
  eng::Routine ShowSequence();
  eng::Routine CountTotal();
  eng::Routine WorldRankingChain();
  void RefreshSeasonControls();
  void OnClickPrevSeasonButton();
  void OnClickEditNameButton();
  void OnClickWorldRankingButton();
  void ShowError(QuickRanking::kError error);
  void React(eng::Button* button, std::function<void()> action);

  QuickRanking* client = nullptr;
  bool chainRunning = false;
};
