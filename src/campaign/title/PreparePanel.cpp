/*
 * Presents the starting rice of a new campaign and lets the player turn tickets into more. Init
 * hides everything that CountUp later reveals step by step, and CountUp ends by allowing the
 * window to close. Spending a ticket changes the record first and then animates the number through
 * CountKome, which the first count uses too. The flags countStarted, usingTicket and closable keep
 * these routines from overlapping and hold back the closing tap.
 */
#include "campaign/title/PreparePanel.h"

#include <cmath>
#include <string>

#include "data/GameConstants.h"
#include "data/ItemDataItem.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "guidance/TipsPanel.h"
#include "hub/GameScene.h"
#include "lib/Utils.h"

namespace {

// The rice value is the first entry of the ticket's Params. Missing data yields 0 instead of
// reading an empty list.
int RicePerTicket() {
  const ItemDataItem* ticket = GameScene::Get().Data().GetItemData(ItemDataItem::kKomeTicket);
  if (!ticket || ticket->Params.empty()) {
    eng::Log::Error("PreparePanel: the rice ticket has no rice value; a ticket adds nothing");
    return 0;
  }
  return ticket->Params[0];
}

}  // namespace

void PreparePanel::Init() {
  WindowPanel::Init();
  useTicketButton->AddListener([this] { OnClickUseTicketButton(); });

  komeText->SetText("0");
  for (eng::Text* text :
       {playCountBonusCaptionText, playCountBonusText, bushoUnlockBonusCaptionText, bushoUnlockBonusText})
    text->GetNode().SetActive(false);
  komeGroup->SetActive(false);
  UpdateTicketNumText();

  // The tip is a child of the game canvas, not of this window, so it would outlive the window if
  // OnHideWindow did not remove it.
  if (GameScene::Get().Record().GetPlayCount() <= GameConstants::BEGINNER_PLAY_COUNT) {
    TipsPanel* tips = TipsPanel::CreateInstance(GameScene::Get().GetGameCanvas());
    tips->InitMsg(kBeginnerTip, true, kTipOffsetY);
    tips->Show();
  }
}

void PreparePanel::UpdateTicketNumText() {
  ticketNumText->SetText(
      "残り" + std::to_string(GameScene::Get().Record().GetNbItems(ItemDataItem::kKomeTicket)) + "枚");
}

void PreparePanel::StartCountUp(int total, int playCountBonus, int unlockBonus) {
  // A second call is dropped, since two count-ups would write to the same texts.
  if (countStarted) return;
  countStarted = true;
  GetNode().StartRoutine(CountUp(total, playCountBonus, unlockBonus), "PreparePanel.CountUp");
}

eng::Routine PreparePanel::CountUp(int total, int playCountBonus, int unlockBonus) {
  playCountBonusCaptionText->GetNode().SetActive(true);
  playCountBonusText->SetText(std::to_string(playCountBonus));
  playCountBonusText->GetNode().SetActive(true);
  SoundManager::TryPlaySE(kBonusSe);
  co_await eng::WaitSeconds(0.5f);

  bushoUnlockBonusCaptionText->GetNode().SetActive(true);
  bushoUnlockBonusText->SetText(std::to_string(unlockBonus));
  bushoUnlockBonusText->GetNode().SetActive(true);
  SoundManager::TryPlaySE(kBonusSe);
  co_await eng::WaitSeconds(0.5f);

  co_await eng::WaitSeconds(0.25f);
  co_await CountKome(0, total, kCountTime);
  co_await eng::WaitSeconds(0.5f);

  // The ticket controls stay hidden for a player who owns none.
  if (GameScene::Get().Record().GetNbItems(ItemDataItem::kKomeTicket) > 0) komeGroup->SetActive(true);
  co_await eng::WaitSeconds(0.5f);
  // This comes last because OnPointerClick ignores taps until it is set.
  closable = true;
}

eng::Routine PreparePanel::CountKome(int from, int to, float duration) {
  eng::Text* text = komeText;
  // The tween runs on floats, so each step is rounded to the nearest whole number: 12.6 shows as
  // 13.
  auto show = [text](float v) { text->SetText(std::to_string(static_cast<int>(std::lround(v)))); };
  eng::Tween count =
      eng::DoValue(komeText->GetNode(), static_cast<float>(from), static_cast<float>(to), duration, show);
  count.SetEase(eng::Ease::InOutSine);
  co_await count;
  SoundManager::TryPlaySE(kCountedSe);
}

void PreparePanel::OnClickUseTicketButton() {
  // This turns away taps during a running ticket. UseTicket checks again because the button
  // reaction comes first, and two quick taps could both pass here before either routine starts.
  if (usingTicket) return;
  Utils::PlayButtonReaction(useTicketButton->GetNode(),
                            [this] { GetNode().StartRoutine(UseTicket(), "PreparePanel.UseTicket"); });
}

eng::Routine PreparePanel::UseTicket() {
  GameScene& scene = GameScene::Get();
  if (usingTicket || scene.Record().GetNbItems(ItemDataItem::kKomeTicket) <= 0) co_return;
  usingTicket = true;
  // The block is a local of the routine, so input stays held until the count finishes and the
  // routine ends.
  const eng::InputBlock blockInput = eng::InputDispatcher::Instance().Block();
  // The old amount must be read before the increase, as it is where the count starts. With 100
  // rice and a ticket worth 50, the record goes to 150 at once and the text then runs from 100 to
  // 150.
  const int before = scene.Record().GetKomeCount();
  scene.Record().IncKome(RicePerTicket());
  scene.Record().AddItem(ItemDataItem::kKomeTicket, -1);
  UpdateTicketNumText();
  co_await CountKome(before, scene.Record().GetKomeCount(), kTicketCountTime);
  // Spending the last ticket takes the controls away.
  if (scene.Record().GetNbItems(ItemDataItem::kKomeTicket) <= 0) komeGroup->SetActive(false);
  usingTicket = false;
}

void PreparePanel::OnPointerClick() {
  // A tap during a ticket's count is ignored as well, so the window cannot close under the running
  // routine.
  if (closable && !usingTicket) WindowPanel::OnPointerClick();
}

void PreparePanel::OnHideWindow() {
  WindowPanel::OnHideWindow();
  if (TipsPanel::Instance) TipsPanel::Instance->HideAndDestroy();
  SoundManager::TryPlaySE(kCloseSe);
}
