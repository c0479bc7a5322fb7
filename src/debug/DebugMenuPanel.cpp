#include "debug/DebugMenuPanel.h"

#include <algorithm>
#include <string>

#include "campaign/GameScene.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "debug/DebugToggle.h"
#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "guidance/NoticePanel.h"
#include "lib/SaveData.h"
#include "lib/Utils.h"

namespace {

constexpr int kRiceTicket = 100, kKobanTicket = 110, kSpeedUpTicket = 120, kAutoPlayTicket = 130;
constexpr int kNbTickets = 3;
constexpr int kManyKome = 1000;
constexpr int kLevelMaxKobanPerRank = 100;
constexpr int kExtension = 100;

GameScene& Scene() { return GameScene::Get(); }

}  // namespace

void DebugMenuPanel::Init() {
  GameScene& scene = Scene();
  speedUpToggle = BindToggle("speedUpToggle");
  bigDamageToggle = BindToggle("bigDamageToggle");
  bigKobanToggle = BindToggle("bigKobanToggle");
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
  ppClearButton = BindButton("ppClearButton", &DebugMenuPanel::OnClickPpClearButton);
  changeUserNameButton = BindButton("changeUserNameButton", &DebugMenuPanel::OnClickChangeUserNameButton);
  closeButton = BindButton("closeButton", &DebugMenuPanel::OnClickCloseButton);
}

DebugToggle* DebugMenuPanel::BindToggle(std::string_view name) {
  auto* button = Bind<eng::Button>(name);
  const std::string owner = "Prefabs/" + std::string(kClassName) + "/" + std::string(name);
  return DebugToggle::AddTo(*button, NodeBinding(button->GetNode(), owner).Node(DebugToggle::kCheckmarkName));
}

eng::Button* DebugMenuPanel::BindButton(std::string_view name, void (DebugMenuPanel::*action)()) {
  auto* button = Bind<eng::Button>(name);
  button->AddListener([this, button, action] {
    Utils::PlayButtonReaction(button->GetNode(), [this, action] { (this->*action)(); });
  });
  return button;
}

void DebugMenuPanel::ShowNotice(std::string_view title, std::string_view body, int seId) {
  NoticePanel* notice = NoticePanel::CreateInstance(Scene().GetDebugCanvas());
  notice->Init(title, body, seId);
  notice->Show();
}

void DebugMenuPanel::ReloadScene() { Scene().BackToTitle(); }

void DebugMenuPanel::JoinBusho(int bushoId) {
  GameScene::JoinBushoInfo info{bushoId, GameScene::JoinBushoInfo::Sikan};
  Scene().JoinBusho(info);
}

// --- the army and its coins ------------------------------------------------------------

void DebugMenuPanel::OnClickUnlockAllBushoButton() {
  GameScene& scene = Scene();
  ProgressRecord::Batch batch(scene.Record());
  const auto unlocked = scene.GetUnlockedBushoList();
  scene.Data().LoopBushoDataItem([&](const BushoDataItem& busho) {
    if (std::find(unlocked.begin(), unlocked.end(), busho.Id) == unlocked.end()) JoinBusho(busho.Id);
  });
  Destroy();
}

void DebugMenuPanel::OnClickSetBushoLevelMaxButton() {
  GameScene& scene = Scene();
  ProgressRecord::Batch batch(scene.Record());
  scene.Data().LoopBushoDataItem(
      [&](const BushoDataItem& busho) { scene.AddKoban(busho.Id, busho.Rank * kLevelMaxKobanPerRank); });
  Destroy();
}

void DebugMenuPanel::OnClickGetGenderBushoButton() {
  ProgressRecord::Batch batch(Scene().Record());
  for (int bushoId : kGenderBushoIds) JoinBusho(bushoId);
  Destroy();
}

// --- rice -----------------------------------------------------------------------------------

void DebugMenuPanel::OnClickGetKomeButton() {
  Scene().DebugSetKome(kManyKome);
  Destroy();
}

void DebugMenuPanel::OnClickDelKomeButton() {
  Scene().DebugSetKome(1);
  Destroy();
}

void DebugMenuPanel::OnClickKomeZeroButton() {
  Scene().DebugSetKome(0);
  ReloadScene();
}

// --- items -------------------------------------------------------------------------------------

void DebugMenuPanel::OnClickGetItemButton() {
  ProgressRecord::Batch batch(Scene().Record());
  Scene().AddItem(kRiceTicket, kNbTickets);
  Scene().AddItem(kKobanTicket, kNbTickets);
  Destroy();
}

void DebugMenuPanel::OnClickGetItemButton2() {
  ProgressRecord::Batch batch(Scene().Record());
  Scene().AddItem(kSpeedUpTicket, kNbTickets);
  Scene().AddItem(kAutoPlayTicket, kNbTickets);
  Destroy();
}

// --- campaign and records ------------------------------------------------------------------------

void DebugMenuPanel::OnClickReachButton() {
  Scene().DebugGameClearReach();
  ReloadScene();
}

void DebugMenuPanel::OnClickAddAreaClearButton() {
  Scene().DebugAddAreaClear();
  ReloadScene();
}

// --- purchase, save and identity ------------------------------------------------------------------

void DebugMenuPanel::OnClickSetPurchaseFlagButton() {
  Scene().AddGameExtend(kExtension);
  ShowNotice("通知",
             std::string("購入フラグをonにしました。 ") + (Scene().IsEnableGameExtend() ? "True" : "False"),
             kNoticeSe);
}

void DebugMenuPanel::OnClickPpClearButton() {
  SaveData::Clear();
  SaveData::Save();
  ReloadScene();
}

void DebugMenuPanel::OnClickChangeUserNameButton() {
  Scene().DebugChangeUserName();
  ShowNotice("通知", "UserNameを変更しました。", kNoticeSe);
}
