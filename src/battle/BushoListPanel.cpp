/*
 * Runs the roster window from opening to dispatch. Init binds the widgets and notes the window's
 * rest position, the Init overload stores the siege and the go action, and Show then slides the
 * window in and builds the list. The two members and all the sort orders go through DoSort, which
 * hands the current member to the table controller and lets it rebuild its rows. Taps on a row
 * come back through the three callbacks set in Init. A go tap that the rice covers closes the
 * window and passes the warlord on, while isClosing keeps a second one from getting through.
 */
#include "battle/BushoListPanel.h"

#include "battle/AttackPlanDescriptionPanel.h"
#include "battle/BushoTableViewCell.h"
#include "battle/BushoTableViewController.h"
#include "data/BushoDataItem.h"
#include "data/GameConstants.h"
#include "engine/core/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/NoticePanel.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "lib/Utils.h"
#include "rewards/GameRewards.h"
#include "rules/siege/AttackerTurn.h"
#include "rules/siege/Siege.h"

void BushoListPanel::Init() {
  callButtonImage = Bind<eng::Image>("callButton");
  sortButtons = {Bind<eng::Button>("rankSortButton"), Bind<eng::Button>("type0SortButton"),
                 Bind<eng::Button>("type1SortButton"), Bind<eng::Button>("kobanSortButton")};
  bushoTableViewController = BindNode("bushoTableViewController").AddComponent<BushoTableViewController>();
  bushoTableViewController->onClickGoButton = [this](const BushoDataItem& b) { OnClickGoButton(b); };
  bushoTableViewController->onClickAttackPlanName = [this](const BushoDataItem& b) {
    OnClickAttackPlanName(b);
  };
  bushoTableViewController->onClickBushoName = [this](const BushoDataItem& b) { OnClickBushoName(b); };

  // The position in sortButtons is cast straight to a sort type, and DoSort turns the type back
  // into a position for the cursor. The array must therefore stay in the order of the enum's first
  // values, with Rank at 0.
  for (size_t i = 0; i < sortButtons.size(); ++i) {
    const auto sortType = static_cast<kSortType>(i);
    sortButtons[i]->AddListener([this, sortType] {
      SoundManager::TryPlaySE(kSortSe);
      DoSort(sortType);
    });
  }
  callButton->AddListener([this] { OnClickCallButton(); });
  backButton->AddListener(
      [this] { Utils::PlayButtonReaction(backButton->GetNode(), [this] { OnClickBackButton(); }); });

  // The rest position has to be read before SlideIn moves the window, since both slides are worked
  // out from it. With a rest y of 0 the window enters from 256 and leaves to -256.
  restPos = windowBg->GetNode().Rect().LocalPosition();
  outPos = restPos - eng::Vec2{0, kSlideDistance};
  windowBg->alpha = 0;
}

// Only the address of the siege is kept, here and in the list, where it decides which warlords are
// left out as already dispatched. Call it before Show: without a siege the two siege texts are
// hidden and nobody is left out.
void BushoListPanel::Init(const Siege& battle, GoAction go) {
  siege = &battle;
  onGo = std::move(go);
  bushoTableViewController->siege = siege;
}

// Built anew for each question from the scene's record and area, so the answer follows the current
// progress.
BushoRoster BushoListPanel::Roster() const {
  GameScene& scene = GameScene::Get();
  return BushoRoster(scene.Record(), scene.Data(), scene.GetAreaId());
}

bool BushoListPanel::IsEnableCall() const { return Roster().IsEnableCall(); }

std::string BushoListPanel::SiegeStatusText(std::string_view label, int value) {
  return std::string(label) + " <size=38>" + std::to_string(value) + "</size>";
}

void BushoListPanel::Show() {
  siegeHpText->GetNode().SetActive(siege != nullptr);
  siegeMoraleText->GetNode().SetActive(siege != nullptr);
  if (siege) {
    siegeHpText->SetText(SiegeStatusText("城の耐久", siege->GetHp()));
    siegeMoraleText->SetText(SiegeStatusText("敵の士気", siege->GetMorale()));
  }
  // When reinforcements cannot be called, the title becomes a plain prompt, and the cost caption
  // and the switch button are hidden. The member then stays Local, as that button is the one
  // control here that changes it.
  if (IsEnableCall()) {
    UpdateCaption();
  } else {
    titleText->SetText(std::string(kSelectTitle));
    centerText->GetNode().SetActive(false);
    callButton->GetNode().SetActive(false);
  }
  GetNode().StartRoutine(SlideIn(), "BushoListPanel.SlideIn");
}

// The move and the fade start together and are not waited for. The wait of kCreateDelay is as long
// as kFadeTime, so the rows are built about when the window comes to rest.
eng::Routine BushoListPanel::SlideIn() {
  eng::Node& window = windowBg->GetNode();
  window.Rect().SetLocalPosition(restPos + eng::Vec2{0, kSlideDistance});
  eng::DoLocalMoveY(window, restPos.y, kFadeTime);
  eng::DoFade(*windowBg, 1, kFadeTime);
  co_await eng::WaitSeconds(kCreateDelay);
  DoSort(BushoRoster::Rank);
}

void BushoListPanel::DoSort(kSortType sortType) {
  bushoTableViewController->member = member;
  bushoTableViewController->Create(sortType);
  const auto index = static_cast<size_t>(sortType);
  // An order with no button of its own still rebuilds the list but leaves the cursor where it was.
  // This check also keeps the array access below in range.
  if (index >= sortButtons.size()) return;
  eng::RectTransform& cursor = sortCursor->GetNode().Rect();
  cursor.SetLocalPosition({sortButtons[index]->GetNode().Rect().LocalPosition().x, cursor.LocalPosition().y});
}

void BushoListPanel::UpdateCaption() {
  if (member == BushoRoster::Local) {
    titleText->SetText("自軍武将");
    centerText->SetText("消費 1");
    callButtonText->SetText("援軍");
  } else {
    titleText->SetText("援軍武将");
    centerText->SetText("消費 <color=red>武将ランクx" +
                        std::to_string(GameConstants::FRIEND_ARMY_KOME_SCALE) + "</color>");
    callButtonText->SetText("自軍");
  }
  // The member's value is the index into the two sprites, so it has to be 0 or 1.
  callButtonImage->sprite = callButtonSprites[static_cast<size_t>(member)];
  // The caption's first child is its icon, set to the left of the centred text. It must be placed
  // after SetText because the offset depends on the text's width: a width of 100 gives x = -(50 +
  // 32) = -82.
  const auto& children = centerText->GetNode().Children();
  if (!children.empty()) {
    eng::RectTransform& rect = children.front()->Rect();
    rect.SetLocalPosition({-(centerText->PreferredWidth() / 2 + kCaptionIconGap), rect.LocalPosition().y});
  }
}

// The call sound plays at once, and only when leaving the own army. The switch itself waits for
// the button reaction, and member must change before UpdateCaption and DoSort, which both read it.
// The order goes back to Rank whichever one was shown before.
void BushoListPanel::OnClickCallButton() {
  if (member == BushoRoster::Local) SoundManager::TryPlaySE(kCallSe);
  Utils::PlayButtonReaction(callButton->GetNode(), [this] {
    member = member == BushoRoster::Local ? BushoRoster::Call : BushoRoster::Local;
    UpdateCaption();
    DoSort(BushoRoster::Rank);
    SoundManager::TryPlaySE(kSortSe);
  });
}

void BushoListPanel::OnClickBackButton() { Close(); }

void BushoListPanel::OnClickGoButton(const BushoDataItem& busho) {
  // A row reports its press only after the button reaction, so a second press can arrive when the
  // roster is already closing. It is dropped here, so one roster dispatches one warlord.
  if (isClosing) return;
  GameScene& scene = GameScene::Get();
  // Too little rice opens a notice on the parent node and leaves the roster open for another
  // choice.
  if (!AttackerTurn::CanPayKome(busho, scene.Data(), scene.GetAreaId(), scene.Record().GetKomeCount())) {
    NoticePanel::Open(GetNode().Parent(), kKomeShortTitle, kKomeShortMsg, kKomeShortSe);
    return;
  }
  // Close only starts the slide out, and Destroy comes after that slide's tweens, so onGo can
  // still be called here.
  Close();
  if (onGo) onGo(busho);
}

void BushoListPanel::OnClickAttackPlanName(const BushoDataItem& busho) {
  // One description window at a time: further taps are ignored while an instance exists.
  if (AttackPlanDescriptionPanel::Instance) return;
  SoundManager::TryPlaySE(kTapSe);
  AttackPlanDescriptionPanel* window =
      AttackPlanDescriptionPanel::CreateInstance(GameScene::Get().GetGameCanvas());
  window->Init(busho, siege);
  window->Show();
}

void BushoListPanel::OnClickBushoName(const BushoDataItem& busho) {
  SoundManager::TryPlaySE(kTapSe);
  if (onSearchBushoName)
    onSearchBushoName(Utils::RemoveBlanks(busho.Name));
  else
    GameRewards::LaunchGoogle(GameScene::Get(), Utils::RemoveBlanks(busho.Name));
}

// Can be called repeatedly: the first call sets isClosing and the later ones return. Input is
// turned off before the slide so that no widget reacts while the window leaves.
void BushoListPanel::Close() {
  if (isClosing) return;
  isClosing = true;
  GetNode().Get<eng::OpacityGroup>()->interactable = false;
  SoundManager::TryPlaySE(kCloseSe);
  GetNode().StartRoutine(SlideOut(), "BushoListPanel.SlideOut");
}

eng::Routine BushoListPanel::SlideOut() {
  eng::Node& window = windowBg->GetNode();
  co_await eng::WaitForAll(eng::DoLocalMoveY(window, outPos.y, kFadeTime),
                           eng::DoFade(*windowBg, 0, kFadeTime));
  Destroy();
}

void BushoListPanel::AutoPlayRed() {
  GetNode().StartRoutine(AutoPlay(BushoRoster::Type1AutoPlay), "BushoListPanel.AutoPlay");
}

void BushoListPanel::AutoPlayBlue() {
  GetNode().StartRoutine(AutoPlay(BushoRoster::Type0AutoPlay), "BushoListPanel.AutoPlay");
}

// The sort comes first so that the wait gives the new rows time to appear, and the top row is
// looked up only afterwards. The press goes through the cell like a player's tap, so the rice
// check applies to it too.
eng::Routine BushoListPanel::AutoPlay(kSortType sortType) {
  DoSort(sortType);
  co_await eng::WaitSeconds(kAutoPlayDelay);
  if (BushoTableViewCell* cell = bushoTableViewController->GetCellTop())
    cell->OnClickGoButton();
  else
    eng::Log::Warning("BushoListPanel: nobody left to dispatch");
}
