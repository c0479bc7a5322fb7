#pragma once
// The clear screen, opened by the map when the last castle of the region has
// fallen. From its first frame it plays the unification: the house, "{region}統一",
// the date, the days the campaign took, the rice bonus that shortens them, and the
// record's place in the region's local list. Then the buttons (army, chronicle,
// ranking, next); after "next" the prize of coins for every warlord of the army
// (20 for a first place, else 10) with the level-up window for those it lifts,
// and the exit button. Leaving stores the record, pays the coins, marks the
// region cleared and ends the campaign in one save, then goes to the title.
//
// The record and the coins reach the save file only when the player leaves: a
// game killed on this screen comes back to the campaign with every castle owned,
// and the map plays this screen again.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "screens/results/ResultsPanel.h"

namespace eng {
class DateTime;
class OpacityGroup;
}  // namespace eng

class GameClearPanel : public ResultsPanel<GameClearPanel> {
 public:
  static constexpr std::string_view kClassName = "GameClearPanel";
  static constexpr int kTitleSe = 29;
  static constexpr int kDaysSe = 13;
  static constexpr int kBonusSe = 16;
  static constexpr int kCorrectedSe = 14;
  static constexpr int kRankingSe = 23;
  static constexpr int kPrizeSe = 19;
  static constexpr float kStepTime = 1.5f;
  static constexpr float kBonusJumpHeight = 32;
  static constexpr float kBonusJumpTime = 0.5f;
  static constexpr float kBonusFadeTime = 1;
  static constexpr int kFirstPlacePrize = 20;
  static constexpr int kPrize = 10;
  static constexpr std::string_view kPrizeTitle = "クリア報酬";

  Bound<eng::Text> daimyoText{this, "daimyoText"};
  Bound<eng::Text> titleText{this, "titleText"};
  Bound<eng::Text> dateText{this, "dateText"};
  Bound<eng::Text> elapsedDaysText{this, "elapsedDaysText"};
  Bound<eng::Text> bonusText{this, "bonusText"};
  // Where the bonus faded: "（200日 − 残お米ボーナス 4日）", so the shorter count stays explained.
  Bound<eng::Text> bonusNoteText{this, "bonusNoteText"};
  Bound<eng::Text> rankingText{this, "rankingText"};
  Bound<eng::Node> buttonGroup0{this, "buttonGroup0"};
  Bound<eng::Node> buttonGroup1{this, "buttonGroup1"};
  Bound<eng::Button> myArmyButton{this, "myArmyButton"};
  Bound<eng::Button> historyButton{this, "historyButton"};
  Bound<eng::Button> rankingButton{this, "rankingButton"};
  Bound<eng::Button> nextButton{this, "nextButton"};
  Bound<eng::Button> exitButton{this, "exitButton"};
  bool isProceed = false;
  int prizeKobanNum = 0;
  std::string elapsedDaysRecord;
  std::vector<std::string> rankingList;

  // Days taken off for the rice left: one per KOME_RESULT_BONUS_COEF.
  static int CalcBonusDays(int kome);
  static int PrizeFor(int rank) { return rank == 1 ? kFirstPlacePrize : kPrize; }
  // The day record "{days},{house},{home castle},{yyyy/MM/dd HH:mm}".
  static std::string MakeRecord(int days, std::string_view house, std::string_view homeCastle,
                                const eng::DateTime& at);
  // 1 + the record's index in the sorted list (0 when it is not there).
  static int RankOf(const std::vector<std::string>& list, std::string_view record);
  // The warlords of `army` whose next level costs at most `prize` coins.
  static std::vector<int> LiftedByPrize(const std::vector<int>& army, int prize);
  // Leaving the screen, in one save: the record under the region's key, the
  // prize to every warlord of the army, the region cleared, the campaign ended.
  // A game killed around it finds either all of it or none.
  static void StoreClear(int areaId, std::string_view record, int prize);

  // Binds the fields, hides the texts and the buttons and starts the clear.
  void Init() override;

 private:
  eng::Routine ClearSequence();
  eng::Routine Exit();
  void Reveal(eng::Text* text);

  eng::OpacityGroup* group = nullptr;
};
