/*
 * Shows how a siege went in a timed sequence that PlaySeq starts and Evaluation runs: banner,
 * rising day count, stars, then perhaps a hint. Init must have hidden the pieces and collected the
 * stars first, since the routine only switches them on. The hint is a separate panel beside the
 * window, so closing the window has to remove it too.
 */
#include "screens/eval/EvalPanel.h"

#include <cmath>

#include "data/GameConstants.h"
#include "engine/core/Ease.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "guidance/TipsPanel.h"
#include "hub/GameScene.h"

std::string EvalPanel::ElapsedDaysText(int count) {
  const std::string days = std::to_string(count);
  // Both limits are inclusive, and only the number is coloured, not the unit after it.
  if (count <= GameConstants::EVAL_S_TH) return "<color=#0000C8>" + days + "</color>日";
  if (count <= GameConstants::EVAL_A_TH) return days + "日";
  return "<color=#C80000>" + days + "</color>日";
}

std::string_view EvalPanel::TipFor(int nbStars, int elapsedDays) {
  if (nbStars == 1) return kOneStarTip;
  // Two stars alternate between two hints by the parity of the days: 7 days give the joining hint,
  // 8 the capture hint. Any count other than 1 or 2 falls through to the rank hint.
  if (nbStars == 2) return elapsedDays % 2 == 1 ? kJoinTip : kCaptureTip;
  return kRankTip;
}

void EvalPanel::Init() {
  WindowPanel::Init();
  // The order of the children is the order in which the stars light up; children without an image
  // are skipped.
  evalStars.clear();
  for (const auto& star : BindNode("evalStars").Children()) {
    if (auto* image = star->Get<eng::Image>()) evalStars.push_back(image);
  }

  hataImage->GetNode().SetActive(false);
  elapsedDaysCaptionText->GetNode().SetActive(false);
  evalCaptionText->GetNode().SetActive(false);
  elapsedDaysText->GetNode().SetActive(false);
  for (eng::Image* star : evalStars) star->GetNode().SetActive(false);
}

void EvalPanel::SetShiroName(std::string_view shiroName) {
  titleText->SetText(std::string(shiroName) + "攻略");
}

void EvalPanel::PlaySeq(int elapsedDays, int eval) {
  // Integer division turns 30 into 3 stars, and 25 would give 2.
  GetNode().StartRoutine(Evaluation(elapsedDays, eval / 10), "EvalPanel.Evaluation");
}

void EvalPanel::UpdateElapsedDaysText(int count) { elapsedDaysText->SetText(ElapsedDaysText(count)); }

eng::Routine EvalPanel::Evaluation(int elapsedDays, int nbStars) {
  // Held until the routine returns, so a tap cannot close the window before the last pause is
  // over.
  const eng::InputBlock blockInput = eng::InputDispatcher::Instance().Block();
  co_await eng::WaitSeconds(0.5f);

  eng::Node& banner = hataImage->GetNode();
  banner.SetActive(true);
  eng::DoJump(banner, banner.Rect().WorldPosition(), kJumpHeight, 1, kJumpTime).SetDelay(kJumpTime);
  elapsedDaysCaptionText->GetNode().SetActive(true);
  co_await eng::WaitSeconds(0.25f);

  elapsedDaysText->GetNode().SetActive(true);
  UpdateElapsedDaysText(0);
  // The tween delivers fractions; rounding to the nearest day shows 6.6 as 7 and lets the count
  // end on the full total.
  auto follow = [this](float value) { UpdateElapsedDaysText(static_cast<int>(std::lround(value))); };
  co_await eng::DoValue(GetNode(), 0, static_cast<float>(elapsedDays), kCountTime, std::move(follow))
      .SetEase(eng::Ease::InOutSine);
  co_await eng::WaitSeconds(0.25f);

  evalCaptionText->GetNode().SetActive(true);
  for (eng::Image* star : evalStars) star->GetNode().SetActive(true);
  // The second condition keeps the index within the stars found, should the evaluation ask for
  // more than the window has.
  for (int i = 0; i < nbStars && i < static_cast<int>(evalStars.size()); ++i) {
    co_await eng::WaitSeconds(kStarDelay);
    evalStars[i]->sprite = brightStarSprite;
  }
  SoundManager::TryPlaySE(kStarsSe);
  if (nbStars >= 3) SoundManager::TryPlaySE(kThreeStarsSe);

  if (GameScene::Get().Record().GetPlayCount() <= GameConstants::BEGINNER_PLAY_COUNT)
    ShowTip(TipFor(nbStars, elapsedDays));
  co_await eng::WaitSeconds(0.5f);
}

void EvalPanel::OnHideWindow() {
  SoundManager::TryPlaySE(kCloseSe);
  // There is no hint to remove if none was opened, as after the beginner's games.
  if (TipsPanel::Instance) TipsPanel::Instance->HideAndDestroy();
}

void EvalPanel::ShowTip(std::string_view msg) {
  TipsPanel* tips = TipsPanel::CreateInstance(GetNode().Parent());
  tips->InitMsg(msg, true, kTipOffsetY);
  tips->Show();
}
