/*
 * Runs the shop window as three routines: one starts the store once the window has opened, the
 * others buy and restore. Each turns the store's callback into a Completion it can await, and
 * completes it with a failure itself when there is no store manager, so the routine cannot hang on
 * a missing one. The buttons start off as a group and are released when the store has answered;
 * both button flows end by closing the shop.
 */
#include "rewards/ShopPanel.h"

#include <utility>

#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Timeout.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/scene/Button.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/NoticePanel.h"
#include "hub/GameScene.h"
#include "lib/Utils.h"
#include "lib/WaitingPanel.h"
#include "rewards/MyIAPManager.h"

namespace {

using Answer = std::pair<bool, int>;  // success, failure reason

// The busy indicator of one flow, taken away on every path.
class Busy {
 public:
  explicit Busy(eng::Node* parent) : panel_(WaitingPanel::CreateInstance(parent)) {}
  ~Busy() { Remove(); }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
  // Can run twice, by hand and again from the destructor, because the pointer is dropped the first
  // time. The comparison with the current instance keeps it from touching a panel that has already
  // gone or been replaced.
  void Remove() {
    if (panel_ && WaitingPanel::Instance == panel_) panel_->Destroy();
    panel_ = nullptr;
  }

 private:
  WaitingPanel* panel_;
};

}  // namespace

ShopPanel* ShopPanel::Open(eng::Node& parent) {
  ShopPanel* shop = CreateInstance(&parent);
  shop->Show();
  return shop;
}

void ShopPanel::Init() {
  WindowPanel::Init();
  buyButton->AddListener([this] { OnClickBuyButton(); });
  restoreButton->AddListener([this] { OnClickRestoreButton(); });
  // This blocks the group as a whole, while SetButtonsInteractable works on the single buttons.
  // StartStore releases the group on both outcomes, and after a failure or an owned extension the
  // single buttons still stay off.
  rootCanvasGroup->interactable = false;  // until the store has answered
  if (eng::PlatformInfo::Platform() == eng::PlatformInfo::kPlatform::Android) {
    restoreButton->GetNode().SetActive(false);
    restoreText->GetNode().SetActive(false);
  }
}

eng::Node* ShopPanel::Beside() { return GetNode().Parent(); }

void ShopPanel::SetButtonsInteractable(bool interactable) {
  buyButton->interactable = interactable;
  restoreButton->interactable = interactable;
}

// Waits for the opening to finish, so the busy indicator and a possible error notice come up
// beside a settled window.
void ShopPanel::OnFinishedShowWindow() { GetNode().StartRoutine(StartStore(), "ShopPanel.StartStore"); }

void ShopPanel::OnHideWindow() {
  if (callback) callback();
}

eng::Routine ShopPanel::StartStore() {
  Busy busy(Beside());
  eng::Completion<bool> answered("ShopPanel.StoreInit");
  MyIAPManager* store = MyIAPManager::Instance();
  if (store)
    store->DoInit(answered.Callback());
  else
    answered.Complete(false);
  const bool success = co_await answered;
  if (success) {
    eng::Log::Info("Init IAP success");
    if (GameScene::Get().Record().IsEnableGameExtend()) {
      priceText->SetText(std::string(kExtendedText));
      SetButtonsInteractable(false);
    } else {
      // `store` cannot be null here: without a store the answer above is false.
      priceText->SetText(store->GetPriceString(MyIAPManager::kExtendProductId));
    }
  } else {
    SetButtonsInteractable(false);
    priceText->SetText(std::string(kErrorText));
    auto* notice = NoticePanel::CreateInstance(Beside());
    notice->Init("エラー", kFailedText, kBadSe);
    notice->Show();
  }
  // Taken away before the group is released, so the buttons do not come alive under the indicator.
  busy.Remove();
  rootCanvasGroup->interactable = true;
}

void ShopPanel::OnClickBuyButton() {
  Utils::PlayButtonReaction(buyButton->GetNode(), [this] { GetNode().StartRoutine(Buy(), "ShopPanel.Buy"); });
}

eng::Routine ShopPanel::Buy() {
  Busy busy(Beside());
  co_await eng::WaitSeconds(kPurchasePause);
  eng::Completion<Answer> answered("ShopPanel.Purchase");
  // Held by value in the lambda below, which therefore does not refer to this routine's locals if
  // the store answers late.
  auto done = answered.Callback();
  if (MyIAPManager* store = MyIAPManager::Instance())
    store->DoPurchase(MyIAPManager::kExtendProductId, [done](bool ok, int reason) {
      done(Answer{ok, reason});
    });
  else
    answered.Complete(Answer{false, IAPManager::kUnknown});
  if (!co_await eng::WithRealTimeout(answered, kPurchaseTimeout)) {
    eng::Log::Warning("ShopPanel: the store did not answer the purchase");
    // Fills the completion after the timeout, otherwise the await below would go on waiting for
    // the silent store. After 60 s without an answer the result is {false, kUnknown}, which leads
    // to the error notice.
    answered.Complete(Answer{false, IAPManager::kUnknown});
  }
  const auto [ok, reason] = co_await answered;
  co_await eng::WaitSeconds(kPurchasePause);
  // Removed by hand because the routine lives on while the notice is awaited, and the destructor
  // would run only after that.
  busy.Remove();
  if (ok) {
    eng::Log::Info("Purchase success");
    // Only reports: the extension itself is recorded in MyIAPManager::OnProcessPurchase.
    co_await NoticePanel::Open(Beside(), "購入", "拡張しました。", kGoodSe);
  } else if (reason != IAPManager::kUserCancelled) {
    co_await NoticePanel::Open(Beside(), "エラーコード " + std::to_string(reason), kFailedText, kBadSe);
  }
  HideAndDestroy();
}

void ShopPanel::OnClickRestoreButton() {
  Utils::PlayButtonReaction(restoreButton->GetNode(),
                            [this] { GetNode().StartRoutine(Restore(), "ShopPanel.Restore"); });
}

// The same flow as Buy without its pauses; the reason is not shown, so a cancelled restore gets
// the failure notice too.
eng::Routine ShopPanel::Restore() {
  Busy busy(Beside());
  eng::Completion<Answer> answered("ShopPanel.Restore");
  auto done = answered.Callback();
  if (MyIAPManager* store = MyIAPManager::Instance())
    store->DoRestore([done](bool ok, int reason) { done(Answer{ok, reason}); });
  else
    answered.Complete(Answer{false, IAPManager::kUnknown});
  const auto [ok, reason] = co_await answered;
  busy.Remove();
  if (ok)
    co_await NoticePanel::Open(Beside(), "復元完了", "購入履歴が確認できました。拡張を有効にしました。",
                               kGoodSe);
  else
    co_await NoticePanel::Open(Beside(), "復元失敗", "購入履歴が確認できませんでした。", kBadSe);
  HideAndDestroy();
}
