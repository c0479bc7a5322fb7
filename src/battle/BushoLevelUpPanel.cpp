/*
 * Announces level-ups one warlord at a time in a single window. Show starts Present, which fades
 * the window in and works through the id list; Announce draws the old level, reveals the new one
 * and then waits on proceed, which OnPointerClick completes. isKobanStored tells whether the coins
 * behind the level-up are already in the saved level, and every level shown is shifted to suit.
 */
#include "battle/BushoLevelUpPanel.h"

#include "battle/RankStars.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"

// Takes the level just reached, not the old one; anything outside 1 to 5 gives the error text.
std::string_view BushoLevelUpPanel::LevelUpMessage(int level) {
  switch (level) {
    case 1:
      return "技が強化されました。";
    case 2:
      return "技がさらに強化されました。";
    case 3:
      return "サイコロダメージに+1ボーナスがつくようになりました。";
    case 4:
      return "サイコロによる経過日数の増加が緩和されるようになりました。";
    case 5:
      return "日数減ボーナスが強化されました。";
    default:
      return "Error 100";
  }
}

void BushoLevelUpPanel::Init() {
  WindowPanel::Init();
  bushoRankStars = RankStars::AttachTo(BindNode("bushoRankStars"));
}

void BushoLevelUpPanel::Show(std::vector<int> bushoIdList, std::function<void()> callback) {
  // The flag is not cleared when the list ends, so one instance serves one Show.
  if (presenting) {
    eng::Log::Warning("BushoLevelUpPanel: Show called twice; ignored");
    return;
  }
  presenting = true;
  GetNode().StartRoutine(Present(std::move(bushoIdList), std::move(callback)), "BushoLevelUpPanel.Present");
}

eng::Routine BushoLevelUpPanel::Present(std::vector<int> bushoIdList, std::function<void()> callback) {
  const MasterData& data = GameScene::Get().Data();
  rootCanvasGroup->interactable = false;
  if (!bushoIdList.empty()) {
    // The first warlord is filled in before the fade, so the window does not appear with empty
    // fields.
    if (const BushoDataItem* first = data.GetBushoDataItem(bushoIdList.front())) UpdateBushoInfo(*first);
  }
  co_await eng::DoFade(*rootCanvasGroup, 1, kFadeTime);
  SetProceedByWindowClick();
  isEnabledPointerClick = true;

  while (!bushoIdList.empty()) {
    const BushoDataItem* busho = data.GetBushoDataItem(bushoIdList.front());
    if (busho)
      co_await Announce(*busho);
    else
      eng::Log::Warning("BushoLevelUpPanel: no warlord " + std::to_string(bushoIdList.front()) + "; skipped");
    bushoIdList.erase(bushoIdList.begin());
  }

  // An empty list comes straight here after the fade, and the callback still runs.
  HideAndDestroy();
  if (callback) callback();
}

// The window slides in at the old level, then the new level lights up and the
// window waits for a tap.
eng::Routine BushoLevelUpPanel::Announce(const BushoDataItem& busho) {
  UpdateBushoInfo(busho);
  eng::Node& window = windowBg->GetNode();
  window.Rect().SetLocalPosition({0, windowInPosY});
  windowBg->alpha = 0;
  co_await eng::WaitForAll(eng::DoLocalMoveY(window, windowDispPosY, kFadeTime),
                           eng::DoFade(*windowBg, 1, kFadeTime));
  co_await eng::WaitSeconds(kRevealDelay);

  SoundManager::TryPlaySE(kLevelUpSe);
  msgText->GetNode().SetActive(true);
  // Stored at level 3, the offsets go from -1 to 0; not yet stored at level 2, from 0 to 1. Both
  // reveal 3 after 2.
  bushoRankStars->bushoLevelOffset = isKobanStored ? 0 : 1;
  DrawStars(busho);
  co_await eng::WaitSeconds(kTapDelay);

  rootCanvasGroup->interactable = true;
  // A fresh completion for each warlord, as the previous one is already done and would not hold
  // the routine.
  proceed = eng::Completion<>("BushoLevelUpPanel.Proceed");
  co_await proceed;
  rootCanvasGroup->interactable = false;
}

void BushoLevelUpPanel::UpdateBushoInfo(const BushoDataItem& busho) {
  bushoNameText->SetText(busho.Name);
  const int sprite = busho.Icon + 2 * busho.Gender;
  if (sprite >= 0 && sprite < static_cast<int>(bushoTypeIconSprites.size()))
    bushoTypeIcon->sprite = bushoTypeIconSprites[sprite];
  // A stored level 3 gives 2 here, an unstored level 2 stays 2, and both pick the message for 3.
  const int levelBefore = GameScene::Get().Koban().CalcBushoLevel(busho.Id) - (isKobanStored ? 1 : 0);
  bushoRankStars->bushoLevelOffset = isKobanStored ? -1 : 0;
  DrawStars(busho);
  msgText->SetText(std::string(LevelUpMessage(levelBefore + 1)));
  msgText->GetNode().SetActive(false);
}

// Every star filled: the level-up window does not show fatigue.
void BushoLevelUpPanel::DrawStars(const BushoDataItem& busho) {
  bushoRankStars->isLevelUp = true;
  bushoRankStars->SetNbRankStar(busho, GameScene::Get().Koban().CalcBushoLevel(busho.Id), false);
}

void BushoLevelUpPanel::OnPointerClick() {
  // Further taps after the first do not complete the same wait twice.
  if (!proceed.IsDone()) proceed.Complete();
}
