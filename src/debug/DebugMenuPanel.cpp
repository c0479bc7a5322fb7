/*
 * Wires the debug menu's toggles and buttons to shortcuts that change the running scene, the
 * progress record, the purchase state and the save store. A click plays the button reaction, which
 * is handed the bound action; actions then close the menu, return to the title, open another panel
 * or show a notice. Purchase reset and save copies finish later: a busy indicator covers the wait,
 * and their answers work through the scene and not through this panel. Notices and indicators are
 * created on the scene's debug canvas.
 */
#include "debug/DebugMenuPanel.h"

#include <algorithm>
#include <string>

#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "debug/DebugRankingControlPanel.h"
#include "debug/DebugSaveCopy.h"
#include "debug/DebugSaveName.h"
#include "debug/DebugShortcuts.h"
#include "debug/DebugToggle.h"
#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Timeout.h"
#include "engine/scene/Button.h"
#include "engine/scene/InputField.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"
#include "lib/SaveData.h"
#include "lib/Utils.h"
#include "lib/WaitingPanel.h"
#include "rewards/MyIAPManager.h"

namespace {

constexpr int kRiceTicket = 100, kKobanTicket = 110, kSpeedUpTicket = 120, kAutoPlayTicket = 130;
constexpr int kNbTickets = 3;
constexpr int kManyKome = 1000;
// Multiplied by the warlord's rank: rank 3 is given 300 coins, rank 5 is given 500.
constexpr int kLevelMaxKobanPerRank = 100;

GameScene& Scene() { return GameScene::Get(); }

}  // namespace

void DebugMenuPanel::Init() {
  GameScene& scene = Scene();
  speedUpToggle = BindToggle("speedUpToggle");
  bigDamageToggle = BindToggle("bigDamageToggle");
  bigKobanToggle = BindToggle("bigKobanToggle");
  // The scene's current flags are put on the toggles silently and before the handlers are
  // attached, so opening the menu changes no setting.
  speedUpToggle->SetIsOnWithoutNotify(scene.DebugSpeedUp);  // shown only: nothing changes it
  bigDamageToggle->SetIsOnWithoutNotify(scene.DebugBigDamage);
  bigKobanToggle->SetIsOnWithoutNotify(scene.DebugBigKoban);
  speedUpToggle->onValueChanged = [](bool) {};
  bigDamageToggle->onValueChanged = [](bool on) { Scene().DebugBigDamage = on; };
  bigKobanToggle->onValueChanged = [](bool on) { Scene().DebugBigKoban = on; };

  unlockAllBushoButton = BindButton("unlockAllBushoButton", &DebugMenuPanel::OnClickUnlockAllBushoButton);
  setBushoLevelMaxButton =
      BindButton("setBushoLevelMaxButton", &DebugMenuPanel::OnClickSetBushoLevelMaxButton);
  getGenderBushoButton = BindButton("getGenderBushoButton", &DebugMenuPanel::OnClickGetGenderBushoButton);
  getKomeButton = BindButton("getKomeButton", &DebugMenuPanel::OnClickGetKomeButton);
  delKomeButton = BindButton("delKomeButton", &DebugMenuPanel::OnClickDelKomeButton);
  komeZeroButton = BindButton("komeZeroButton", &DebugMenuPanel::OnClickKomeZeroButton);
  getItemButton = BindButton("getItemButton", &DebugMenuPanel::OnClickGetItemButton);
  getItemButton2 = BindButton("getItemButton2", &DebugMenuPanel::OnClickGetItemButton2);
  reachButton = BindButton("reachButton", &DebugMenuPanel::OnClickReachButton);
  addAreaClearButton = BindButton("addAreaClearButton", &DebugMenuPanel::OnClickAddAreaClearButton);
  setPurchaseFlagButton = BindButton("setPurchaseFlagButton", &DebugMenuPanel::OnClickSetPurchaseFlagButton);
  resetPurchaseButton = BindButton("resetPurchaseButton", &DebugMenuPanel::OnClickResetPurchaseButton);
  ppClearButton = BindButton("ppClearButton", &DebugMenuPanel::OnClickPpClearButton);
  changeUserNameButton = BindButton("changeUserNameButton", &DebugMenuPanel::OnClickChangeUserNameButton);
  saveDataPutButton = BindButton("saveDataPutButton", &DebugMenuPanel::OnClickSaveDataPutButton);
  saveDataGetButton = BindButton("saveDataGetButton", &DebugMenuPanel::OnClickSaveDataGetButton);
  rankingButton = BindButton("rankingButton", &DebugMenuPanel::OnClickRankingButton);
  closeButton = BindButton("closeButton", &DebugMenuPanel::OnClickCloseButton);
}

DebugToggle* DebugMenuPanel::BindToggle(std::string_view name) {
  auto* button = Bind<eng::Button>(name);
  const std::string owner = "Prefabs/" + std::string(kClassName) + "/" + std::string(name);
  // The checkmark is looked up beneath the button's own node, with an owner path that names the
  // prefab folder, this class and the toggle.
  return DebugToggle::AddTo(*button, NodeBinding(button->GetNode(), owner).Node(DebugToggle::kCheckmarkName));
}

// One helper serves all the menu's buttons: the member pointer says which method a click leads to.
// The listener captures this panel as a raw pointer, so it must not fire after the panel is gone.
eng::Button* DebugMenuPanel::BindButton(std::string_view name, void (DebugMenuPanel::*action)()) {
  auto* button = Bind<eng::Button>(name);
  button->AddListener([this, button, action] {
    // The action is passed along as a callback and not run here, so PlayButtonReaction decides
    // when it happens.
    Utils::PlayButtonReaction(button->GetNode(), [this, action] { (this->*action)(); });
  });
  return button;
}

// Also called from the captureless answer handlers below, so it must keep working without a panel
// object.
void DebugMenuPanel::ShowNotice(std::string_view title, std::string_view body, int seId) {
  NoticePanel* notice = NoticePanel::CreateInstance(Scene().GetDebugCanvas());
  notice->Init(title, body, seId);
  // Set after Init and before Show, so the body is already plain text when the notice appears.
  notice->bodyText->richText =
      false;  // a failed download shows the server's words: as typed, never as markup
  notice->Show();
}

void DebugMenuPanel::ReloadScene() { Scene().BackToTitle(); }

// Joins through the scene, with the same join kind for every warlord, and does not write the
// record directly.
void DebugMenuPanel::JoinBusho(int bushoId) {
  GameScene::JoinBushoInfo info{bushoId, GameScene::JoinBushoInfo::Sikan};
  Scene().JoinBusho(info);
}

// --- the army and its coins ------------------------------------------------------------

void DebugMenuPanel::OnClickUnlockAllBushoButton() {
  GameScene& scene = Scene();
  // The batch lives to the end of the method, so it spans all the joins made in the loop.
  ProgressRecord::Batch batch(scene.Record());
  // Taken once before the loop, so the search compares against the army as it stood at the click;
  // those already unlocked are not joined again.
  const auto unlocked = scene.Record().GetUnlockedBushoList();
  scene.Data().LoopBushoDataItem([&](const BushoDataItem& busho) {
    if (std::find(unlocked.begin(), unlocked.end(), busho.Id) == unlocked.end()) JoinBusho(busho.Id);
  });
  Destroy();
}

void DebugMenuPanel::OnClickSetBushoLevelMaxButton() {
  GameScene& scene = Scene();
  ProgressRecord::Batch batch(scene.Record());
  // Walks the whole warlord table, so coins are also given to warlords that have not joined.
  scene.Data().LoopBushoDataItem([&](const BushoDataItem& busho) {
    scene.Koban().AddKoban(busho.Id, busho.Rank * kLevelMaxKobanPerRank);
  });
  Destroy();
}

void DebugMenuPanel::OnClickGetGenderBushoButton() {
  ProgressRecord::Batch batch(Scene().Record());
  // The ids are joined without first checking whether they are already unlocked.
  for (int bushoId : kGenderBushoIds) JoinBusho(bushoId);
  Destroy();
}

// --- rice -----------------------------------------------------------------------------------

void DebugMenuPanel::OnClickGetKomeButton() {
  DebugShortcuts::DebugSetKome(Scene(), kManyKome);
  Destroy();
}

void DebugMenuPanel::OnClickDelKomeButton() {
  // Leaves exactly one unit of rice and keeps the scene running, unlike the zero case below, which
  // goes back to the title.
  DebugShortcuts::DebugSetKome(Scene(), 1);
  Destroy();
}

void DebugMenuPanel::OnClickKomeZeroButton() {
  DebugShortcuts::DebugSetKome(Scene(), 0);
  ReloadScene();
}

// --- items -------------------------------------------------------------------------------------

void DebugMenuPanel::OnClickGetItemButton() {
  // Both additions fall within one batch, which ends after Destroy has been called.
  ProgressRecord::Batch batch(Scene().Record());
  Scene().Record().AddItem(kRiceTicket, kNbTickets);
  Scene().Record().AddItem(kKobanTicket, kNbTickets);
  Destroy();
}

void DebugMenuPanel::OnClickGetItemButton2() {
  ProgressRecord::Batch batch(Scene().Record());
  Scene().Record().AddItem(kSpeedUpTicket, kNbTickets);
  Scene().Record().AddItem(kAutoPlayTicket, kNbTickets);
  Destroy();
}

// --- campaign and records ------------------------------------------------------------------------

void DebugMenuPanel::OnClickReachButton() {
  // The shortcut edits the scene first; the reload then goes back to the title instead of merely
  // closing the menu.
  DebugShortcuts::DebugGameClearReach(Scene());
  ReloadScene();
}

void DebugMenuPanel::OnClickAddAreaClearButton() {
  DebugShortcuts::DebugAddAreaClear(Scene());
  ReloadScene();
}

// --- purchase, save and identity ------------------------------------------------------------------

void DebugMenuPanel::OnClickSetPurchaseFlagButton() {
  Scene().Record().AddGameExtend(MyIAPManager::kGameExtendId);
  // The flag is read back from the record, so the notice shows the state that resulted and not
  // just the request.
  ShowNotice(
      "通知",
      std::string("購入フラグをonにしました。 ") + (Scene().Record().IsEnableGameExtend() ? "True" : "False"),
      kNoticeSe);
}

void DebugMenuPanel::OnClickResetPurchaseButton() {
  // The sequence belongs to the busy indicator, which it removes at its end.
  WaitingPanel* busy = WaitingPanel::CreateInstance(Scene().GetDebugCanvas());
  // Running on the indicator's node ties the wait to the indicator, so closing the menu does not
  // end it.
  busy->GetNode().StartRoutine(ResetPurchase(busy), "DebugMenuPanel.ResetPurchase");
}

eng::Routine DebugMenuPanel::ResetPurchase(WaitingPanel* busy) {
  // Bridges the store's callback to the coroutine: the callback completes it, and the lines below
  // await it.
  eng::Completion<bool> reset("DebugMenuPanel.ResetPurchase");
  MyIAPManager::Instance()->DebugResetPurchase(reset.Callback());
  // Tells only whether an answer came in time, not whether the reset worked.
  const bool answered = co_await eng::WithRealTimeout(reset, kPurchaseResetTimeout);
  // The short circuit matters: after a timeout, awaiting reset again would wait for the missing
  // answer without a limit. When the answer did come, the second await fetches its value.
  const bool success = answered && co_await reset;
  if (success) {
    ShowNotice("通知", "購入履歴リセットしました。", kNoticeSe);
    // The local game extension is withdrawn only once the store has confirmed, so a failure or
    // timeout leaves it as it was.
    DebugShortcuts::DebugResetGameExtend(Scene());
    eng::Log::Info("Reset purchase success");
  } else {
    if (!answered) eng::Log::Warning("DebugMenuPanel: the store did not answer the purchase reset");
    ShowNotice("エラー", "購入履歴リセットに失敗しました。", kNoticeSe);
  }
  // Last on purpose: this routine runs on the indicator's node, so nothing may follow its removal.
  // Both outcomes reach this line.
  busy->Destroy();
}

void DebugMenuPanel::OnClickPpClearButton() {
  // The order counts: the store is emptied, the empty state is saved, and only then is the title
  // started again.
  SaveData::Clear();
  SaveData::Save();
  ReloadScene();
}

void DebugMenuPanel::OnClickChangeUserNameButton() {
  DebugShortcuts::DebugChangeUserName(Scene());
  ShowNotice("通知", "UserNameを変更しました。", kNoticeSe);
}

void DebugMenuPanel::OnClickRankingButton() {
  // The menu stays open beneath the ranking panel, as this action neither destroys it nor reloads.
  DebugRankingControlPanel::CreateInstance(Scene().GetDebugCanvas());
}

// --- save copies on the backend ---------------------------------------------------------------

bool DebugMenuPanel::CheckSaveName(const std::string& name) {
  // Shared by upload and download; on false the user has already been told, so callers simply
  // return.
  if (DebugSaveName::IsValid(name)) return true;
  // The refused text itself stays out of the log. The size is in bytes, so for Japanese input it
  // exceeds the number of characters typed.
  eng::Log::Warning("DebugMenuPanel: a save name of " + std::to_string(name.size()) + " bytes refused");
  ShowNotice("失敗",
             "保存名は英数字と「-」「_」の" + std::to_string(DebugSaveName::kMaxLength) +
                 "文字以内で入力してください。",
             -1);
  return false;
}

void DebugMenuPanel::ShowBusy() { WaitingPanel::CreateInstance(Scene().GetDebugCanvas()); }

void DebugMenuPanel::HideBusy() {
  // The indicator may already be gone when an answer arrives, hence the null test.
  if (WaitingPanel::Instance) WaitingPanel::Instance->Destroy();
}

void DebugMenuPanel::OnClickSaveDataPutButton() {
  // A copy, so the name that was checked is the one logged and uploaded even if the field is
  // edited meanwhile.
  const std::string name = saveDataPutIF->text;
  if (!CheckSaveName(name)) return;
  eng::Log::Info("DebugMenuPanel: save upload as " + name);
  // Shown before the request starts, so that even an immediate answer finds an indicator to
  // remove.
  ShowBusy();
  // The handler captures nothing, so an answer that arrives after the menu has closed does not
  // touch a destroyed panel. The error text is ignored here; the notice is fixed.
  DebugSaveCopy::Upload(name, [](bool ok, const std::string&) {
    HideBusy();
    if (ok) {
      ShowNotice("成功", "セーブデータをアップロードしました。", -1);
    } else {
      ShowNotice("失敗", "セーブデータのアップロードに失敗しました。", -1);
    }
  });
}

void DebugMenuPanel::OnClickSaveDataGetButton() {
  const std::string name = saveDataGetIF->text;
  if (!CheckSaveName(name)) return;
  eng::Log::Info("DebugMenuPanel: save download of " + name);
  ShowBusy();
  // As with the upload, nothing is captured. On failure the error text received goes into the
  // notice, which ShowNotice displays without markup.
  DebugSaveCopy::Download(name, [](bool ok, const std::string& error) {
    HideBusy();
    if (ok) {
      Scene().BackToTitle();  // the store has reloaded from the new file
    } else {
      ShowNotice("失敗", error, -1);
    }
  });
}
