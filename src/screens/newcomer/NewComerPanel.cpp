/*
 * Plays a queue of joined warlords as one coroutine. Show starts Present, which takes the front
 * record, has Fill set the window, slides it in, awaits Reveal when the join is animated, awaits
 * WaitForProceed, slides the window out and then erases the record. The same nodes serve one
 * warlord after another, so what Reveal changes is set again on the next pass. OnPointerClick ends
 * the wait through the shared proceed member. The caller's vector is used by pointer across all
 * these waits.
 */
#include "screens/newcomer/NewComerPanel.h"

#include "battle/RankStars.h"
#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/core/Timeout.h"
#include "engine/scene/Image.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "guidance/TipsPanel.h"
#include "hub/GameScene.h"
#include "lib/Utils.h"

namespace {

// The warlord's stars as the progress record has them: his level, tired or not.
void DrawRankStars(RankStars& stars, const BushoDataItem& busho, std::function<void()> callback) {
  GameScene& scene = GameScene::Get();
  stars.SetNbRankStar(busho, scene.Koban().CalcBushoLevel(busho.Id), scene.IsTiredOnMap(busho.Id),
                      std::move(callback));
}

}  // namespace

// Daimyo and Kasin are animated only when isUnlock is set, Hobaku and Hikinuki whatever it says.
// Kasin with isUnlock false gives {"家臣", false, false}, so Fill shows the warlord whole. Sikan
// leaves the switch for the final return, which also takes a value outside the enum.
NewComerPanel::Presentation NewComerPanel::PresentationFor(const JoinBushoInfo& info) {
  switch (info.reason) {
    case JoinBushoInfo::Daimyo:
      return {"大名", info.isUnlock, true};
    case JoinBushoInfo::Kasin:
      return {"家臣", info.isUnlock, false};
    case JoinBushoInfo::Hobaku:
      return {"捕縛", true, false};
    case JoinBushoInfo::Hikinuki:
      return {"引抜", true, false};
    case JoinBushoInfo::Sikan:
      break;
  }
  return {"仕官", true, false};
}

void NewComerPanel::Init() {
  WindowPanel::Init();
  rankStars = RankStars::AttachTo(BindNode("rankStars"));
}

void NewComerPanel::Show(std::vector<JoinBushoInfo>& joinBushoList, std::function<void()> callback) {
  // presenting is not set back, so a panel serves one list; the callback of a second call is
  // dropped without being run.
  if (presenting) {
    eng::Log::Warning("NewComerPanel: Show called twice; ignored");
    return;
  }
  presenting = true;
  GetNode().StartRoutine(Present(&joinBushoList, std::move(callback)), "NewComerPanel.Present");
}

eng::Routine NewComerPanel::Present(std::vector<JoinBushoInfo>* joinBushoList,
                                    std::function<void()> callback) {
  GameScene& scene = GameScene::Get();
  eng::Node& window = windowBg->GetNode();
  rootCanvasGroup->interactable = false;
  // The rest position is read once, before a reveal moves the text; read again later, it would lie
  // kUnlockRise higher after each unlock.
  unlockTextPos = unlockText->GetNode().Rect().LocalPosition();
  co_await eng::DoFade(*rootCanvasGroup, 1, kFadeTime);

  // The parity of the warlord count picks the tip: 3 warlords give kRankTipOdd, 4 give
  // kRankTipEven.
  if (scene.Record().GetPlayCount() <= GameConstants::BEGINNER_PLAY_COUNT)
    ShowTip(scene.Record().GetBushoList().size() % 2 == 1 ? kRankTipOdd : kRankTipEven);
  SetProceedByWindowClick();
  isEnabledPointerClick = true;

  while (!joinBushoList->empty()) {
    const JoinBushoInfo info = joinBushoList->front();
    const BushoDataItem* busho = scene.Data().GetBushoDataItem(info.bushoId);
    // An unknown id has to be erased here too: the loop reads the front again, and with no wait on
    // this path it would spin forever.
    if (!busho) {
      eng::Log::Warning("NewComerPanel: no warlord " + std::to_string(info.bushoId) + "; not presented");
      joinBushoList->erase(joinBushoList->begin());
      continue;
    }
    const Presentation presentation = PresentationFor(info);
    // Reveal reads this active state to decide whether the padlock scene follows.
    lockedImage->GetNode().SetActive(info.isUnlock);
    rankStars->GetNode().SetActive(false);
    unlockText->GetNode().SetActive(false);
    captionText->SetText(std::string(presentation.caption));
    // A tip already up, such as the rank tip above, is left in place.
    if (presentation.daimyoHint && !TipsPanel::Instance) ShowTip(kDaimyoTip);
    Fill(*busho, info, presentation.animatedReveal);
    SoundManager::TryPlaySE(kAppearSe);
    window.Rect().SetLocalPosition({0, windowInPosY});
    co_await eng::WaitForAll(eng::DoLocalMoveY(window, windowDispPosY, kFadeTime),
                             eng::DoFade(*windowBg, 1, kFadeTime));

    if (presentation.animatedReveal)
      co_await Reveal(busho, info);
    else
      co_await eng::WaitSeconds(0.5f);

    co_await WaitForProceed();

    rootCanvasGroup->interactable = false;
    co_await eng::WaitForAll(eng::DoLocalMoveY(window, kLeavePosY, kFadeTime),
                             eng::DoFade(*windowBg, 0, kFadeTime));
    joinBushoList->erase(joinBushoList->begin());
  }

  // An empty list comes straight here after the fade-in, and the callback still runs.
  if (TipsPanel::Instance) TipsPanel::Instance->HideAndDestroy();
  HideAndDestroy();
  if (callback) callback();
}

void NewComerPanel::Fill(const BushoDataItem& busho, const JoinBushoInfo& info, bool animatedReveal) {
  GameScene& scene = GameScene::Get();
  const MasterData& data = scene.Data();
  // Two portraits for each gender: Icon 1 with Gender 1 gives 1 + 2 * 1 = 3, the last of the four
  // sprites.
  bushoIcon->sprite = Utils::SpriteAt(bushoIconSprites, busho.Icon + 2 * busho.Gender);
  attackPlanIcon->sprite = Utils::SpriteAt(attackPlanIconSprites, busho.Icon);
  attackPlanName->SetText(scene.GetAttackPlanName(busho));
  const ShiroDataItem* shiro = data.GetShiroDataItem(busho.ShiroId);
  shiroText->SetText("所属 " + (shiro ? shiro->Name : std::string("??")));
  // The count without this warlord; when he is new, Reveal raises it, for example from 4/12 to
  // 5/12.
  unlockedText->SetText(UnlockedCount(busho, info.nbUnlockedBusho));

  eng::Node& techniqueRow = *attackPlanIcon->GetNode().Parent();
  bushoIcon->GetNode().SetActive(!animatedReveal);
  techniqueRow.SetActive(!animatedReveal);
  nameText->SetText(animatedReveal ? std::string() : busho.Name);
  if (!animatedReveal) {
    rankStars->GetNode().SetActive(true);
    DrawRankStars(*rankStars, busho, [] {});
  }
}

// Stars fill in, the portrait appears, then the name; a new warlord's padlock
// shakes open and the castle's unlocked count rises by one.
eng::Routine NewComerPanel::Reveal(const BushoDataItem* busho, JoinBushoInfo info) {
  eng::Completion<> starsShown("NewComerPanel.Stars");
  rankStars->GetNode().SetActive(true);
  DrawRankStars(*rankStars, *busho, starsShown.Callback());
  co_await starsShown;
  bushoIcon->GetNode().SetActive(true);
  co_await eng::WaitSeconds(1);
  nameText->SetText(busho->Name);
  attackPlanIcon->GetNode().Parent()->SetActive(true);

  if (!lockedImage->GetNode().ActiveSelf()) {
    co_await eng::WaitSeconds(0.5f);
    co_return;
  }
  // The shake is not awaited. The text starts to rise 0.25 s into it and the padlock goes at 0.75
  // s, when the 0.5 s rise is over.
  eng::DoShakePosition(lockedImage->GetNode(), 1, 3, 10, 90, false, true);
  co_await eng::WaitSeconds(0.25f);
  eng::Node& unlock = unlockText->GetNode();
  unlock.Rect().SetLocalPosition(unlockTextPos);
  unlock.SetActive(true);
  eng::DoLocalMoveY(unlock, unlockTextPos.y + kUnlockRise, 0.5f);
  SoundManager::TryPlaySE(kUnlockSe);
  unlockedText->SetText(UnlockedCount(*busho, info.nbUnlockedBusho + 1));
  co_await eng::WaitSeconds(0.5f);
  lockedImage->GetNode().SetActive(false);
  co_await eng::WaitSeconds(1);
  unlock.SetActive(false);
}

// Taps during the reveal are forgotten: only one during this wait moves on.
eng::Routine NewComerPanel::WaitForProceed() {
  rootCanvasGroup->interactable = true;
  // A completion that is already done would end the next wait at once, so each wait gets a new
  // one. A tap that reached the old one is lost with it.
  proceed = eng::Completion<>("NewComerPanel.Proceed");
  co_await eng::WithTimeout(proceed, kProceedTimeout);
}

// Taps while no wait is open, or after one already counted, change nothing.
void NewComerPanel::OnPointerClick() {
  if (!proceed.IsDone()) proceed.Complete();
}

void NewComerPanel::ShowTip(std::string_view msg) {
  TipsPanel* tips = TipsPanel::CreateInstance(GetNode().Parent());
  tips->InitMsg(msg, true, kTipOffsetY);
  tips->Show();
}

std::string NewComerPanel::UnlockedCount(const BushoDataItem& busho, int nbUnlocked) const {
  const int total = GameScene::Get().Data().CalcNbBusho(busho.ShiroId);
  return std::to_string(nbUnlocked) + "/" + std::to_string(total);
}
