/*
 * Shows the campaign's state over the map and turns button presses into campaign commands. Init
 * records the template positions, fills the texts, hides what the player has not unlocked and
 * wires each button to its handler. Most handlers play the press reaction first and act in its
 * callback, where attack, history and the offering also destroy the menu. The ticket commands
 * share the item counts in the player's record with the rules for which buttons are visible, and
 * the shown ticket buttons are closed up after a change.
 */
#include "campaign/map/MapMenuPanel.h"

#include <memory>

#include "campaign/map/MapPanel.h"
#include "data/BushoDataItem.h"
#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/Text.h"
#include "guidance/HelpPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/SoundManager.h"
#include "guidance/YesNoPanel.h"
#include "hub/GameScene.h"
#include "hub/ScreenRequests.h"
#include "lib/Utils.h"
#include "rules/campaign/HouseName.h"
#include "screens/history/HistoryPanel.h"
#include "screens/zukan/ZukanPanel.h"

namespace {

constexpr int kMenuTutorial = 300;
constexpr int kGameOverRiceReason = 1;
constexpr std::string_view kAutoPlayTicketName = "委任試用券";
constexpr std::string_view kSpeedUpTicketName = "時短試用券";
constexpr std::string_view kKenjyoTitle = "献上";
constexpr std::string_view kKenjyoText = "お米をすべて朝廷に献上しました。";
constexpr std::string_view kKenjyoRewardText =
    "お米をすべて朝廷に献上しました。\n小判券を2枚いただきました。";

GameScene& Scene() { return GameScene::Get(); }

void Hide(eng::Button* button) { button->GetNode().SetActive(false); }

void PlaySE(int id) { SoundManager::TryPlaySE(id); }

// The hide callback is attached before Show, so it is in place by the time the player can close
// the notice.
void ShowNotice(eng::Node* parent, std::string_view title, std::string_view body,
                bool disableHyphenation = false, std::function<void()> onHide = {}) {
  NoticePanel* notice = NoticePanel::CreateInstance(parent);
  notice->Init(title, body, MapMenuPanel::kNoticeSe, disableHyphenation);
  if (onHide) notice->SetOnHideCallback(std::move(onHide));
  notice->Show();
}

}  // namespace

std::string MapMenuPanel::TicketNoticeText(std::string_view ticketName, int left) {
  return std::string(ticketName) + "を使いました。\n残り" + std::to_string(left) +
         "枚\n拡張するといつでも使用できます。";
}

void MapMenuPanel::Init() {
  SimpleInstance::Init();
  // The rest position is taken before UpdateKomeText runs, because low rice starts the shake there
  // and the icon is placed from this point as well.
  komeTextRest = komeText->GetNode().Rect().LocalPosition();
  // Both template places are saved before CloseUpTicketButtons moves a button; read later, they
  // could already be swapped or doubled.
  ticketSlots = {autoButton->GetNode().Rect().LocalPosition(),
                 changeSpeedButton->GetNode().Rect().LocalPosition()};

  GameScene& scene = Scene();
  const BushoDataItem* daimyo = scene.Data().GetBushoDataItem(scene.Koban().GetDaimyoBushoId());
  if (!daimyo) eng::Log::Warning("MapMenuPanel: the army has no leading warlord");
  daimyoText->SetText(daimyo ? HouseName(daimyo->Name) : std::string());
  daimyoText->ShrinkToFit(daimyoText->fontSize, kMinHouseFontSize);  // a long house name
  UpdateDateText();
  UpdateKomeText();
  // Until the menu tutorial is finished, own army, history, help and title stay hidden, while
  // attack remains available.
  if (!scene.Record().IsFinishedTutorial(kMenuTutorial)) {
    for (eng::Button* b : {myArmyButton, historyButton, helpButton, titleButton}) Hide(b);
  }
  // The offering appears once at least one area has been cleared.
  if (scene.Record().GetClearedAreaList().empty()) Hide(kenjyoButton);
  const bool extended = scene.Record().IsEnableGameExtend();
  // The extension shows the button without a ticket; otherwise at least one trial ticket must be
  // held.
  autoButton->GetNode().SetActive(extended || scene.Record().GetNbItems(kAutoPlayTicket) >= 1);
  RefreshAutoButton();
  changeSpeedButton->GetNode().SetActive(extended || scene.Record().GetNbItems(kSpeedUpTicket) >= 1);
  RefreshChangeSpeedButton();
  // Has to follow both SetActive calls above, since it places the buttons by their active state.
  CloseUpTicketButtons();

  Wire(attackButton, &MapMenuPanel::OnClickAttackButton);
  Wire(myArmyButton, &MapMenuPanel::OnClickMyArmyButton);
  Wire(historyButton, &MapMenuPanel::OnClickHistoryButton);
  Wire(kenjyoButton, &MapMenuPanel::OnClickKenjyoButton);
  Wire(helpButton, &MapMenuPanel::OnClickHelpButton);
  Wire(titleButton, &MapMenuPanel::OnClickTitleButton);
  Wire(autoButton, &MapMenuPanel::OnClickAutoButton);
  Wire(changeSpeedButton, &MapMenuPanel::OnClickChangeSpeedButton);
}

void MapMenuPanel::Wire(eng::Button* b, void (MapMenuPanel::*handler)()) {
  b->AddListener([this, handler] { (this->*handler)(); });
}

// --- texts --------------------------------------------------------------------------------------

void MapMenuPanel::UpdateDateText() { dateText->SetText(Scene().GetDateText()); }

void MapMenuPanel::UpdateKomeText() {
  const int kome = Scene().Record().GetKomeCount();
  komeText->SetText(std::to_string(kome));
  // A count equal to KOME_RED is already low: the number turns black one above it.
  if (kome > GameConstants::KOME_RED) {
    komeText->color = GameConstants::BlackTextColor;
    if (komeShaking) {
      komeShake.Kill();
      // A killed shake can leave the number off its place, so it is put back by hand.
      komeText->GetNode().Rect().SetLocalPosition(komeTextRest);
      komeShaking = false;
    }
  } else {
    komeText->color = GameConstants::RedTextColor;
    // The flag keeps repeated updates at low rice from stacking a second shake and sounding the
    // warning again.
    if (!komeShaking) ShakeKomeText();
  }
  // The rice bale stands a fixed gap left of the number, which is right-aligned.
  eng::RectTransform& icon = komeIcon->GetNode().Rect();
  const eng::Vec2 at = icon.LocalPosition();
  // Measured from the rest position, not the current one, so a shaking number does not drag the
  // icon along. With the rest at x 300 and a number 80 wide, the icon stands at 300 - 80 - 48 =
  // 172.
  icon.SetLocalPosition({komeTextRest.x - komeText->PreferredWidth() - kKomeIconGap, at.y});
}

// Low rice: the number trembles without end, with a warning sound at every tremor.
void MapMenuPanel::ShakeKomeText() {
  komeShaking = true;
  PlaySE(kKomeWarningSe);
  // The loop count of -1 repeats the shake until it is killed. The first warning sounds above, and
  // later ones come as each loop ends.
  komeShake =
      eng::DoShakePosition(komeText->GetNode(), kKomeShakeTime, kKomeShakeStrength, 10, 90, false, true)
          .SetLoops(-1)
          .OnStepComplete([] { PlaySE(kKomeWarningSe); });
}

void MapMenuPanel::RefreshAutoButton() {
  const bool on = Scene().IsAutoPlay();
  autoLabel->SetText(on ? "委任中" : "委任");
  autoLabel->color = on ? kActiveLabelColor : kLabelColor;
}

void MapMenuPanel::RefreshChangeSpeedButton() {
  const bool on = Scene().IsSpeedUp();
  changeSpeedLabel->SetText(on ? "時短中" : "時短");
  changeSpeedLabel->color = on ? kActiveLabelColor : kLabelColor;
}

// --- commands ------------------------------------------------------------------------------------

void MapMenuPanel::OnClickAttackButton() {
  Utils::PlayButtonReaction(attackButton->GetNode(), [this] { Attack(); });
}

void MapMenuPanel::Attack() {
  if (SoundManager* sound = SoundManager::Instance()) sound->FadeOutBgm(kBgmFadeTime);
  PlaySE(kAttackSe);
  // The map gets the order before the menu destroys itself; with no map present the menu still
  // closes.
  if (MapPanel* map = MapPanel::Instance) map->OnClickAttackButton();
  Destroy();
}

void MapMenuPanel::OnClickMyArmyButton() {
  Utils::PlayButtonReaction(myArmyButton->GetNode(),
                            [this] { ZukanPanel::Open(*GetNode().Parent(), ZukanPanel::kMode::MyArmy); });
}

void MapMenuPanel::OnClickHistoryButton() {
  Utils::PlayButtonReaction(historyButton->GetNode(), [this] {
    // The parent is read while the menu still exists, so the history has to open before Destroy.
    HistoryPanel::OpenFromMapMenu(*GetNode().Parent());  // it brings the menu back when it closes
    Destroy();
  });
}

void MapMenuPanel::OnClickKenjyoButton() {
  Utils::PlayButtonReaction(kenjyoButton->GetNode(), [this] {
    YesNoPanel* question = YesNoPanel::CreateInstance(GetNode().Parent());
    // The answer comes after the question is destroyed; the menu is still below it.
    question->SetYesCallback([] {
      // The menu is looked up again when the answer comes instead of being captured, since it may
      // have gone while the question was open. In that case the offering is not made.
      MapMenuPanel* menu = MapMenuPanel::Instance;
      if (!menu) return;
      // The notice hangs on the menu's parent, so it outlives the menu destroyed on the next line.
      ExecKenjyo(menu->GetNode().Parent());
      menu->Destroy();
    });
    question->Show();
  });
}

void MapMenuPanel::ExecKenjyo(eng::Node* parent) {
  eng::Log::Info("do kenjyo");
  GameScene& scene = Scene();
  // The reason is stored before the offering is carried out, whether or not a reward is granted.
  scene.Record().SetGameOverReason(kGameOverRiceReason);
  const bool granted = scene.ExecKenjyo();
  // `granted` picks the longer text and also turns hyphenation off for it. The campaign moves on
  // when the notice is hidden: OnContinue then chooses the next screen.
  ShowNotice(parent, kKenjyoTitle, granted ? kKenjyoRewardText : kKenjyoText, granted, [] {
    if (MapPanel* map = MapPanel::Instance) map->OnContinue();
  });
}

void MapMenuPanel::OnClickHelpButton() {
  Utils::PlayButtonReaction(helpButton->GetNode(), [this] {
    HelpPanel::CreateInstance(GetNode().Parent())->ShowHelp(kHelpCategory);
  });
}

void MapMenuPanel::OnClickTitleButton() {
  // Input is closed from the press until the scene reloads.
  auto block = std::make_shared<eng::InputBlock>(eng::InputDispatcher::Instance().Block());
  // The lambda shares ownership of the block, so input stays closed after this handler returns. It
  // is released just before the return to the title.
  Utils::PlayButtonReaction(titleButton->GetNode(), [block] {
    block->Release();
    Scene().BackToTitle();
  });
}

void MapMenuPanel::OnClickAutoButton() {
  // Presses are ignored while auto-play is already on, so no further ticket is spent.
  if (Scene().IsAutoPlay()) return;
  Utils::PlayButtonReaction(autoButton->GetNode(), [this] { StartAutoPlay(); });
}

void MapMenuPanel::StartAutoPlay() {
  GameScene& scene = Scene();
  if (!scene.Record().IsEnableGameExtend()) {
    // Checked again after the press reaction, because the count may have dropped since the button
    // was shown; without this the item count could go below zero.
    if (scene.Record().GetNbItems(kAutoPlayTicket) < 1) return;
    // The ticket is taken before the notice text is built, so the notice shows what remains: with
    // 3 held it says 2.
    scene.Record().AddItem(kAutoPlayTicket, -1);
    ShowNotice(scene.GetGameCanvas(), kAutoPlayTicketName,
               TicketNoticeText(kAutoPlayTicketName, scene.Record().GetNbItems(kAutoPlayTicket)));
  }
  Hide(autoButton);
  // Hiding the button frees its place, which the speed-up button then takes if it is shown.
  CloseUpTicketButtons();
  GameScene::Opener().Open(
      ScreenRequest::BeginAutoPlay{});  // the flag, and the controller on the auto-play canvas
}

void MapMenuPanel::CloseUpTicketButtons() {
  size_t slot = 0;
  // `slot` advances for shown buttons alone. With auto-play hidden, speed-up moves to slot 0; with
  // both shown they keep slots 0 and 1.
  for (eng::Button* b : {autoButton, changeSpeedButton})
    if (b->GetNode().ActiveSelf()) b->GetNode().Rect().SetLocalPosition(ticketSlots[slot++]);
}

void MapMenuPanel::OnClickChangeSpeedButton() {
  // The label is refreshed after the switch, as it reads the mode from the scene.
  Utils::PlayButtonReaction(changeSpeedButton->GetNode(), [this] {
    SwitchSpeed();
    RefreshChangeSpeedButton();
  });
}

// One trial ticket buys speed-up until the player switches it off.
void MapMenuPanel::SwitchSpeed() {
  GameScene& scene = Scene();
  if (scene.Record().IsEnableGameExtend()) {
    // With the extension the mode simply toggles and no ticket is touched.
    scene.SetSpeedUp(!scene.IsSpeedUp());
  } else if (scene.IsSpeedUp()) {
    // Switching off gives no ticket back. The button is kept when the last ticket is spent below,
    // so the mode can still be ended from this menu; it hides here once none are left.
    scene.SetSpeedUp(false);
    if (scene.Record().GetNbItems(kSpeedUpTicket) == 0) Hide(changeSpeedButton);
    CloseUpTicketButtons();
  } else if (scene.Record().GetNbItems(kSpeedUpTicket) >= 1) {
    // Spent before the notice is built, so the count in its text is the new one.
    scene.Record().AddItem(kSpeedUpTicket, -1);
    scene.SetSpeedUp(true);
    ShowNotice(scene.GetGameCanvas(), kSpeedUpTicketName,
               TicketNoticeText(kSpeedUpTicketName, scene.Record().GetNbItems(kSpeedUpTicket)));
  }
}

void MapMenuPanel::RegisterRequests(ScreenOpener& opener) {
  using namespace ScreenRequest;
  // Returns false when no menu is open, which tells the sender that nothing was updated.
  opener.Register<MapMenuDate>([](const MapMenuDate&) {
    if (Instance) Instance->UpdateDateText();
    return Instance != nullptr;
  });
  opener.Register<OpenMapMenu>([](const OpenMapMenu& r) {
    // The new menu takes the sibling index from the request, which decides where it is drawn among
    // the parent's children.
    CreateInstance(r.parent)->GetNode().SetSiblingIndex(r.siblingIndex);
    return true;
  });
}
