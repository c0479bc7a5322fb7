/*
 * Runs the player's army panel during a battle: the army's name, its rice, the days gone by and a
 * strip of technique dice. Init fills the widgets and starts Life, which slides the panel in,
 * waits for displayTime to run out, then slides it out and destroys it. Meanwhile the update
 * methods change single displays, each with its own tween. The strip always mirrors the dice
 * queue, and TakeOutDice takes a value from it and delivers that value once the animation is over.
 */
#include "battle/MyArmyPanel.h"

#include <string>

#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "rules/siege/ArmySupply.h"

namespace {

std::string DiceSprite(int value) { return "battle/waza_dice_" + std::to_string(value); }

// The counter's own text is the value it shows; anything else counts as none.
int ReadShownKome(const std::string& text) {
  // Parsing "12" gives 12. An empty text or one without a leading number makes stoi throw, which
  // ends as 0.
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void MyArmyPanel::Init() {
  SimpleInstance::Init();
  canvasGroup = BindRoot<eng::OpacityGroup>();
  // The slots are taken from the node's children, so the template decides how many dice the strip
  // shows.
  for (const auto& slot : diceGroup->Children())
    if (auto* image = slot->Get<eng::Image>()) diceImages.push_back(image);
  for (const auto& arrow : BindNode("arrows").Children())
    if (auto* image = arrow->Get<eng::Image>()) arrows.push_back(image);

  windowBg->alpha = 0;
  eng::RectTransform& window = windowBg->GetNode().Rect();
  // The entry and exit positions lie kSlide to either side of the rest position, so this must be
  // read before Life moves the window.
  windowPos = window.LocalPosition();
  windowInPos = windowPos + eng::Vec2{0, kSlide};
  windowOutPos = windowPos - eng::Vec2{0, kSlide};

  GameScene& scene = GameScene::Get();
  if (const BushoDataItem* daimyo = scene.Data().GetBushoDataItem(scene.Koban().GetDaimyoBushoId()))
    armyNameText->SetText(ArmySupply::GetArmyName(*daimyo));
  else
    eng::Log::Warning("MyArmyPanel: the army has no daimyo; the army's name stays empty");
  const int kome = scene.Record().GetKomeCount();
  komeNumText->SetText(std::to_string(kome));
  // A count that is low from the start is only coloured. The shake belongs to UpdateKomeText,
  // which looks for the moment of turning red.
  komeNumText->color =
      ArmySupply::IsKomeRed(kome) ? GameConstants::RedTextColor : GameConstants::BlackTextColor;

  // The queue is made with the number of slots found above, so the slots have to be collected
  // first.
  queue = WazaDiceQueue(static_cast<int>(diceImages.size()));
  DrawDice();
  for (eng::Image* arrow : arrows) arrow->GetNode().SetActive(false);
  elapsedDaysText->SetText(ArmySupply::FormatElapsedDays(0));
  daysBonusBaloon->GetNode().SetActive(false);
  GetNode().StartRoutine(Life(), "MyArmyPanel.Life");
}

void MyArmyPanel::DrawDice() {
  const auto& values = queue.GetDiceNumList();
  // Stops at the shorter of the two lists, so neither a missing slot nor a missing value is read
  // out of range.
  for (size_t i = 0; i < diceImages.size() && i < values.size(); ++i)
    diceImages[i]->sprite = DiceSprite(values[i]);
}

// Input is accepted only between the two slides. The fades run beside the moves for the same time,
// so waiting for the move alone is enough.
eng::Routine MyArmyPanel::Life() {
  canvasGroup->interactable = false;
  eng::Node& window = windowBg->GetNode();
  window.Rect().SetLocalPosition(windowInPos);
  eng::Tween in = eng::DoLocalMove(window, windowPos, kMoveTime);
  eng::DoFade(*windowBg, 1, kMoveTime);
  co_await in;
  GetNode().StartRoutine(ArrowLoop(), "MyArmyPanel.Arrows");
  canvasGroup->interactable = true;

  co_await eng::WaitUntil([this] { return displayTime <= 0; });
  canvasGroup->interactable = false;
  eng::Tween out = eng::DoLocalMove(window, windowOutPos, kMoveTime);
  eng::DoFade(*windowBg, 0, kMoveTime);
  co_await out;
  Destroy();
}

// The arrows light up one after another, stay lit together for kArrowRest, then all go dark for
// one step. The waits outside the inner loops also keep the endless loop yielding when there are
// no arrows.
eng::Routine MyArmyPanel::ArrowLoop() {
  for (;;) {
    for (eng::Image* arrow : arrows) {
      arrow->GetNode().SetActive(true);
      co_await eng::WaitSeconds(kArrowStep);
    }
    co_await eng::WaitSeconds(kArrowRest);
    for (eng::Image* arrow : arrows) arrow->GetNode().SetActive(false);
    co_await eng::WaitSeconds(kArrowStep);
  }
}

void MyArmyPanel::UpdateKomeText() {
  // The previous count is read back from the label, so this must come before SetText overwrites
  // it.
  const int prevKome = ReadShownKome(komeNumText->text);
  const int kome = GameScene::Get().Record().GetKomeCount();
  komeNumText->SetText(std::to_string(kome));
  // Only the change to red goes on from here, so later updates below the limit do not start
  // another endless shake.
  if (!ArmySupply::IsKomeTurningRed(prevKome, kome)) return;
  komeNumText->color = GameConstants::RedTextColor;
  ShakeKomeForever();
}

// Endless: every cycle shakes for kKomeShakeTime with the warning sound at its
// start and its end.
void MyArmyPanel::ShakeKomeForever() {
  SoundManager::TryPlaySE(kKomeRedSe);
  komeShake = eng::DoShakePosition(komeNumText->GetNode(), kKomeShakeTime, 5, 10, 90, false, true);
  komeShake.SetLoops(-1).OnStepComplete([] { SoundManager::TryPlaySE(kKomeRedSe); });
}

void MyArmyPanel::UpdateElapsedDaysText(int days, bool isOverkill) {
  // A count still running is stopped so that two tweens do not write the same text.
  daysCount.Kill();
  daysCount = eng::DoValue(GetNode(), static_cast<float>(prevDays), static_cast<float>(days), kDaysCountTime,
                           [this](float value) {
                             // The cast drops the fraction, so 2.7 shows as 2 days. OnComplete
                             // then writes the exact target, whatever the last step came to.
                             elapsedDaysText->SetText(ArmySupply::FormatElapsedDays(static_cast<int>(value)));
                           });
  daysCount.OnComplete([this, days] { elapsedDaysText->SetText(ArmySupply::FormatElapsedDays(days)); });
  prevDays = days;
  eng::Node& balloon = daysBonusBaloon->GetNode();
  balloon.SetActive(isOverkill);
  if (!isOverkill) return;
  // A punch cut short can leave the balloon at an odd size, so each showing starts again from full
  // scale.
  balloon.Rect().localScale = {1, 1};
  eng::DoPunchScale(balloon, {0.1f, 0.1f}, 1.5f, 10, 1).OnComplete([&balloon] { balloon.SetActive(false); });
}

void MyArmyPanel::ShowHideWazaDiceGroup(bool isVisible) {
  // The running fade is ended first, so quick changes of visibility do not pull the alpha two
  // ways.
  stripFade.Kill();
  stripFade = eng::DoFade(*wazaDiceGroup, isVisible ? 1.0f : kStripDimAlpha, kStripFadeTime);
}

// Returns at once with a completion that TakeOut fulfils later. The caller waits on it for the
// die's value, which arrives after both animations.
eng::Completion<int> MyArmyPanel::TakeOutDice() {
  eng::Completion<int> taken("MyArmyPanel.TakeOutDice");
  if (isTakingOut) eng::Log::Warning("MyArmyPanel.TakeOutDice: a take is still under way");
  GetNode().StartRoutine(TakeOut(taken), "MyArmyPanel.TakeOut");
  return taken;
}

eng::Routine MyArmyPanel::TakeOut(eng::Completion<int> taken) {
  isTakingOut = true;
  if (!diceImages.empty()) {
    eng::Node& front = diceImages.front()->GetNode();
    eng::Tween shrink = eng::DoScale(front, 0, kTakeOutTime).SetEase(eng::Ease::InBack);
    co_await shrink;
    // The same image shows the next value after the redraw, so its scale must be restored from 0.
    front.Rect().localScale = {1, 1};
  }
  const int value = queue.TakeOutDice();
  DrawDice();
  const float x = diceGroup->Rect().anchoredPosition.x;
  // After the redraw each value sits one slot further on. Shifting the strip by kStripSlideX in
  // the same step hides that jump, and the slide then brings it back. The target is computed after
  // the shift, so from x = 0 with a shift of 50 it is 50 - 50 = 0, and the strip does not drift
  // over many takes.
  diceGroup->Rect().anchoredPosition.x = x + kStripSlideX;
  eng::Tween slide =
      eng::DoLocalMoveX(*diceGroup, diceGroup->Rect().LocalPosition().x - kStripSlideX, kTakeOutTime);
  co_await slide;
  // Cleared before the value is delivered, so whoever it wakes can ask for the next die without
  // setting off the warning.
  isTakingOut = false;
  taken.Complete(value);
}
