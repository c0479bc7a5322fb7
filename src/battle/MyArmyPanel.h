#pragma once
// The army panel at the top of the siege: the army's name, the rice left, the days
// the battle has cost so far and the army's technique dice, the numbers every
// technique card is matched against. Made by the siege at the end of its opening;
// it leaves by itself once Hide() is called.
#include <string_view>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"
#include "rules/siege/WazaDiceQueue.h"

class MyArmyPanel : public SimpleInstance<MyArmyPanel> {
 public:
  static constexpr std::string_view kClassName = "MyArmyPanel";
  static constexpr float kSlide = 128;
  static constexpr float kMoveTime = 0.05f;
  static constexpr float kArrowStep = 0.25f;
  static constexpr float kArrowRest = 3;
  static constexpr float kKomeShakeTime = 3;
  static constexpr int kKomeRedSe = 20;
  static constexpr float kDaysCountTime = 1;
  static constexpr float kTakeOutTime = 0.25f;
  static constexpr float kStripSlideX = 54;
  static constexpr float kStripFadeTime = 0.25f;
  static constexpr float kStripDimAlpha = 0.25f;

  eng::OpacityGroup* canvasGroup = nullptr;
  Bound<eng::OpacityGroup> windowBg{this, "windowBg"};
  Bound<eng::Text> armyNameText{this, "armyNameText"};
  Bound<eng::Text> komeNumText{this, "komeNumText"};
  Bound<eng::Text> elapsedDaysText{this, "elapsedDaysText"};
  Bound<eng::OpacityGroup> wazaDiceGroup{this, "wazaDiceGroup"};
  Bound<eng::Node> diceGroup{this, "diceGroup"};
  std::vector<eng::Image*> diceImages;  // the strip's slots, front first
  std::vector<eng::Image*> arrows;
  Bound<eng::Image> daysBonusBaloon{this, "daysBonusBaloon"};
  int prevDays = 0;
  float displayTime = 1;  // 0: the panel leaves
  eng::Vec2 windowPos, windowInPos, windowOutPos;

  // Binds the parts, deals a fresh queue into the strip, draws the counters and
  // starts the entrance; the panel stays until Hide().
  void Init() override;
  void UpdateKomeText();
  // Counts the day display up (or down) to `days`; an overkill pops the bonus balloon.
  void UpdateElapsedDaysText(int days, bool isOverkill);
  void ShowHideWazaDiceGroup(bool isVisible);
  // The front die leaves the strip and a fresh one joins at the back; the result
  // completes with the die's value once the strip has slid back into place.
  eng::Completion<int> TakeOutDice();
  void Hide() { displayTime = 0; }

  const WazaDiceQueue& Queue() const { return queue; }
  bool IsKomeShaking() const { return komeShake.IsPlaying(); }

 private:
  eng::Routine Life();
  eng::Routine ArrowLoop();
  eng::Routine TakeOut(eng::Completion<int> taken);
  void DrawDice();
  void ShakeKomeForever();

  WazaDiceQueue queue{0};
  eng::Tween komeShake;
  eng::Tween daysCount;
  eng::Tween stripFade;
  bool isTakingOut = false;
};
