#pragma once
// The record overview ("番付"), from the title's record button: each region's best
// day count, appearing row by row, and once every region is unified the total
// counted up under the medal of the whole country; the player's ranking name with
// its editor; earlier seasons; and the way into the national ranking, which posts
// the total and fetches the term's ranking behind a busy indicator.
//
// Node names (Prefabs/RankingTopPanel): RankingTopPanel (OpacityGroup + Image
// backdrop), windowBg (OpacityGroup), rankingTopTableViewController (ScrollView +
// tableView settings; its row template "cell", see RankingTopTableViewCell),
// seasonText, totalElapsedDaysText, notClearedText, nameText (Text, nameText
// without rich-text tags), tenkaImage (Image), prevSeasonButton,
// worldRankingButton, editNameButton, shareButton (Buttons).
#include <string_view>

#include "engine/core/Routine.h"
#include "lib/WindowPanel.h"
#include "ranking/QuickRanking.h"

class RankingTopTableViewController;
namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class RankingTopPanel : public WindowPanel<RankingTopPanel> {
 public:
  static constexpr std::string_view kClassName = "RankingTopPanel";
  static constexpr int kNbArea = 8;
  static constexpr float kRowInterval = 0.05f;
  static constexpr int kTenkaSe = 19;
  static constexpr float kTenkaWait = 1;
  static constexpr float kCountTime = 1;

  RankingTopTableViewController* rankingTopTableViewController = nullptr;
  eng::Text* seasonText = nullptr;
  eng::Button* prevSeasonButton = nullptr;
  eng::Button* worldRankingButton = nullptr;
  eng::Image* tenkaImage = nullptr;
  eng::Text* totalElapsedDaysText = nullptr;
  eng::Text* notClearedText = nullptr;
  eng::Button* editNameButton = nullptr;
  eng::Text* nameText = nullptr;
  eng::Button* shareButton = nullptr;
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
