#pragma once
// The game-over screen, opened by the map when the campaign is lost. Its Init
// starts the sequence: the region framed on the map behind, the defeated lord,
// the reason (rice gone, or a castle not taken), a hint for beginners, the date
// and the days; then the army, chronicle and exit buttons. Leaving clears the
// campaign in one save and goes to the title (after the interstitial video
// unless the extension is owned).
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "screens/results/ResultsPanel.h"

namespace eng {
class OpacityGroup;
}  // namespace eng

class GameOverPanel : public ResultsPanel<GameOverPanel> {
 public:
  static constexpr std::string_view kClassName = "GameOverPanel";
  static constexpr int kGameOverSe = 30;
  static constexpr float kStepTime = 1;
  static constexpr float kTipOffsetY = -692;
  static constexpr int kKomeReason = 1;

  static constexpr std::string_view kKomeReasonText = "お米がつきました…";
  static constexpr std::string_view kCastleReasonText = "城を落とせませんでした…";
  static constexpr std::string_view kKomeTipOdd = "お米はプレイするほど、武将を解放するほど増えます。";
  static constexpr std::string_view kKomeTipEven = "いろいろな城で開始することで多くの武将を解放できます。";
  static constexpr std::string_view kCastleTip = "知将で士気を下げ、勇将でガシガシ削るのです！";

  Bound<eng::Image> gununuImage{this, "gununuImage"};
  Bound<eng::Text> reasonText{this, "reasonText"};
  Bound<eng::Text> infoText{this, "infoText"};
  Bound<eng::Node> buttonGroup0{this, "buttonGroup0"};
  Bound<eng::Button> myArmyButton{this, "myArmyButton"};
  Bound<eng::Button> historyButton{this, "historyButton"};
  Bound<eng::Button> exitButton{this, "exitButton"};

  static std::string_view ReasonText(int reason);
  // The beginner's hint for the reason and the play count.
  static std::string_view TipFor(int reason, int playCount);
  // The date, a line break and the days the campaign lasted.
  static std::string InfoText(std::string_view date, int days);

  // Binds the fields and starts the game-over sequence.
  void Init() override;

 private:
  eng::Routine GameOverSequence();
  eng::Routine Exit();

  eng::OpacityGroup* group = nullptr;
};
