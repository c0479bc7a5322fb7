#pragma once
// The evaluation window of a taken castle: the banner jumps in, the days the siege
// took count up in their colour (blue up to EVAL_S_TH, plain up to EVAL_A_TH, red
// above), then one star lights per ten points of the evaluation; beginners get a
// hint beside it. Input is blocked while it plays; a tap on the backdrop closes it.
//
//   EvalPanel* eval = EvalPanel::CreateInstance(canvas);
//   eval->SetShiroName(shiro.Name);
//   eval->Show([eval, days, mark] { eval->PlaySeq(days, mark); });
//   co_await eval->Closed();
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class EvalPanel : public WindowPanel<EvalPanel> {
 public:
  static constexpr std::string_view kClassName = "EvalPanel";
  static constexpr float kJumpHeight = 32;
  static constexpr float kJumpTime = 0.25f;
  static constexpr float kCountTime = 1;
  static constexpr float kStarDelay = 0.25f;
  static constexpr float kTipOffsetY = -400;
  static constexpr int kStarsSe = 32;
  static constexpr int kThreeStarsSe = 35;
  static constexpr int kCloseSe = 1;

  static constexpr std::string_view kOneStarTip = "攻略日数が少ないほど評価が高くなります。";
  static constexpr std::string_view kJoinTip = "攻略後、自領内の武将が仕官してきます。";
  static constexpr std::string_view kCaptureTip = "引抜・捕縛した武将は、攻略後に仲間になります。";
  static constexpr std::string_view kRankTip = "評価が高いとランクの高い武将が仕官してきやすいです。";

  Bound<eng::Text> titleText{this, "titleText"};
  Bound<eng::Image> hataImage{this, "hataImage"};
  Bound<eng::Text> elapsedDaysCaptionText{this, "elapsedDaysCaptionText"};
  Bound<eng::Text> elapsedDaysText{this, "elapsedDaysText"};
  Bound<eng::Text> evalCaptionText{this, "evalCaptionText"};
  std::vector<eng::Image*> evalStars;
  std::string brightStarSprite = "results/star_on";

  // The day count as it is shown: blue up to EVAL_S_TH, plain up to EVAL_A_TH, red above.
  static std::string ElapsedDaysText(int count);
  // The beginner hint for `nbStars` lit stars after `elapsedDays` days.
  static std::string_view TipFor(int nbStars, int elapsedDays);

  // Hides the banner, both captions, the day count and every star.
  void Init() override;
  void SetShiroName(std::string_view shiroName);
  // Plays the evaluation: `eval` is 30, 20 or 10, one lit star per ten.
  void PlaySeq(int elapsedDays, int eval);
  void UpdateElapsedDaysText(int count);

 protected:
  void OnHideWindow() override;

 private:
  eng::Routine Evaluation(int elapsedDays, int nbStars);
  void ShowTip(std::string_view msg);
};
