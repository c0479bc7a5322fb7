/*
 * A two-phase state machine, run once per frame: while polling it picks one open screen and
 * schedules a delayed answer; after that it waits until that screen is gone and polls again. The
 * step and the pending routine's id are shared between Update, Answer and AnswerLater, so that one
 * screen gets one answer. The scene's auto-play flag governs the controller's life: once it is
 * off, the next Update destroys the controller. The balloon runs on a routine of its own, apart
 * from the answers.
 */
#include "autoplay/AutoPlayPanel.h"

#include "battle/BushoLevelUpPanel.h"
#include "battle/BushoListPanel.h"
#include "campaign/map/MapMenuPanel.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "guidance/HelpPanel.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"
#include "hub/ScreenRequests.h"
#include "lib/Utils.h"
#include "rules/siege/Siege.h"
#include "screens/eval/EvalPanel.h"

namespace {

// Which cheer goes with a dispatch: for show only, so it has a generator of its own
// and the game's draws (the battle's replay among them) stay as they are.
eng::Random& CheerDraws() {
  // Built on the first call with a fixed seed and kept after a controller is gone, so a later
  // controller continues the sequence.
  static eng::Random draws(13);
  return draws;
}

}  // namespace

// The flag goes on before the controller exists, because Update destroys a controller that finds
// it off.
AutoPlayPanel* AutoPlayPanel::Begin() {
  GameScene& scene = GameScene::Get();
  scene.SetAutoPlay(true);
  return CreateInstance(scene.GetAutoPlayCanvas());
}

void AutoPlayPanel::End() {
  if (Instance) Instance->Destroy();
  GameScene& scene = GameScene::Get();
  scene.SetAutoPlay(false);
  scene.SetSpeedUp(false);
}

void AutoPlayPanel::Init() {
  SimpleInstance::Init();
  balloon->SetActive(false);
  cancelButton->AddListener([this] { OnClickCancelButton(); });
}

// --- the frame's look at the screens ----------------------------------------------------------

void AutoPlayPanel::Update() {
  // The clear and game-over screens switch auto-play off: the controller goes with it.
  if (!GameScene::Get().IsAutoPlay()) {
    // Update may run again before the node is really gone; `ending` keeps Destroy from being asked
    // for twice.
    if (!ending) Destroy();
    ending = true;
    return;
  }
  if (step == kStep::Polling) {
    Poll();
  } else if (!IsAwaitedScreenOpen()) {
    // Closed by other means before the answer came: the answer is dropped with it.
    if (HasPendingAction()) eng::Scheduler::Instance().Stop(pendingAction);
    // Reached as well when the answer itself closed the screen; polling resumes on the next frame.
    pendingAction = 0;
    step = kStep::Polling;
  }
}

// The order is the priority when several screens are open: with a help page over the map menu, the
// help is answered first and the menu only on a later poll. With none of them open the step stays
// Polling.
void AutoPlayPanel::Poll() {
  if (HelpPanel::Instance) return Answer(kStep::WaitDestroyHelpPanel, kHelpDelay, &AutoPlayPanel::SkipHelp);
  if (NoticePanel::Instance)
    return Answer(kStep::WaitDestroyNoticePanel, kNoticeDelay, &AutoPlayPanel::CloseNotice);
  if (MapMenuPanel::Instance)
    return Answer(kStep::WaitDestroyMapMenuPanel, kMapMenuDelay, &AutoPlayPanel::Attack);
  if (EvalPanel::Instance) return Answer(kStep::WaitDestroyEvalPanel, kEvalDelay, &AutoPlayPanel::CloseEval);
  if (BushoLevelUpPanel::Instance)
    return Answer(kStep::WaitDestroyBushoLevelUpPanel, kLevelUpDelay, &AutoPlayPanel::CloseLevelUp);
  if (BushoListPanel::Instance)
    return Answer(kStep::WaitDestroyBushoListPanel, kRosterDelay, &AutoPlayPanel::Dispatch);
}

bool AutoPlayPanel::IsAwaitedScreenOpen() const {
  switch (step) {
    case kStep::Polling:
      return false;
    case kStep::WaitDestroyHelpPanel:
      return HelpPanel::Instance != nullptr;
    case kStep::WaitDestroyNoticePanel:
      return NoticePanel::Instance != nullptr;
    case kStep::WaitDestroyMapMenuPanel:
      return MapMenuPanel::Instance != nullptr;
    case kStep::WaitDestroyEvalPanel:
      return EvalPanel::Instance != nullptr;
    case kStep::WaitDestroyBushoListPanel:
      return BushoListPanel::Instance != nullptr;
    case kStep::WaitDestroyBushoLevelUpPanel:
      return BushoLevelUpPanel::Instance != nullptr;
  }
  return false;
}

void AutoPlayPanel::Answer(kStep next, float delay, void (AutoPlayPanel::*action)()) {
  // The step changes now, not after the delay, or the next frame would poll the same screen and
  // queue a second answer.
  step = next;
  pendingAction = GetNode().StartRoutine(AnswerLater(delay, action), "AutoPlayPanel.Answer");
}

eng::Routine AutoPlayPanel::AnswerLater(float delay, void (AutoPlayPanel::*action)()) {
  co_await eng::WaitSeconds(delay);
  // Cleared before the action runs, so an answer already being given no longer counts as pending
  // and is not stopped.
  pendingAction = 0;
  (this->*action)();
}

bool AutoPlayPanel::HasPendingAction() const {
  return pendingAction != 0 && eng::Scheduler::Instance().IsRunning(pendingAction);
}

// --- the answers -----------------------------------------------------------------------------------

void AutoPlayPanel::SkipHelp() {
  // The actions look for their screen again, since it may have closed during the delay, before
  // Update noticed.
  if (!HelpPanel::Instance) return;
  ShowMsg(kHelpMsg);
  HelpPanel::Instance->Skip();
}

void AutoPlayPanel::CloseNotice() {
  if (NoticePanel::Instance) NoticePanel::Instance->HideAndDestroy();
}

void AutoPlayPanel::Attack() {
  if (!MapMenuPanel::Instance) return;
  ShowMsg(kAttackMsg);
  MapMenuPanel::Instance->OnClickAttackButton();
}

void AutoPlayPanel::CloseEval() {
  if (!EvalPanel::Instance) return;
  ShowMsg(kEvalMsg);
  EvalPanel::Instance->HideAndDestroy();
}

void AutoPlayPanel::CloseLevelUp() {
  if (!BushoLevelUpPanel::Instance) return;
  ShowMsg(kLevelUpMsg);
  BushoLevelUpPanel::Instance->HideAndDestroy();
}

// Red warlords while the defenders' morale is above 33, blue ones below: the
// game's own advice.
void AutoPlayPanel::Dispatch() {
  BushoListPanel* roster = BushoListPanel::Instance;
  if (!roster) return;
  if (!roster->GetSiege()) return;
  // Morale 34 sends red warlords, 33 already blue ones.
  if (DispatchesRed(roster->GetSiege()->GetMorale()))
    roster->AutoPlayRed();
  else
    roster->AutoPlayBlue();
  ShowMsg(kDispatchMsgs[static_cast<size_t>(CheerDraws().Range(0, static_cast<int>(kDispatchMsgs.size())))]);
}

// --- the balloon and the cancel button ------------------------------------------------------------

void AutoPlayPanel::ShowMsg(std::string_view msg) {
  // Without this the earlier message's timer would cut the new one short: shown 1.5 seconds after
  // the first, it would vanish after half a second instead of two.
  if (balloonRoutine) eng::Scheduler::Instance().Stop(balloonRoutine);
  balloonText->SetText(std::string(msg));
  balloon->SetActive(true);
  balloonRoutine = GetNode().StartRoutine(HideBalloonLater(), "AutoPlayPanel.Balloon");
}

eng::Routine AutoPlayPanel::HideBalloonLater() {
  co_await eng::WaitSeconds(kBalloonTime);
  balloon->SetActive(false);
  balloonRoutine = 0;
}

void AutoPlayPanel::OnClickCancelButton() {
  Utils::PlayButtonReaction(cancelButton->GetNode(), [this] {
    // The flag goes off before the menu's button is refreshed, and `ending` is set so that Update,
    // finding the flag off, does not destroy the controller again.
    GameScene::Get().SetAutoPlay(false);
    if (MapMenuPanel::Instance) MapMenuPanel::Instance->RefreshAutoButton();
    ending = true;
    Destroy();
  });
}

void AutoPlayPanel::RegisterRequests(ScreenOpener& opener) {
  opener.Register<ScreenRequest::BeginAutoPlay>(
      [](const ScreenRequest::BeginAutoPlay&) { return Begin() != nullptr; });
  opener.Register<ScreenRequest::EndAutoPlay>([](const ScreenRequest::EndAutoPlay&) {
    End();
    return true;
  });
}
