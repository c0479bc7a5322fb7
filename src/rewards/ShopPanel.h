#pragma once
// The shop (from the title): sells the extension ("extend0"). Once it has settled
// it starts the store and shows the price, "拡張済" when the game is extended
// already (both buttons off) or "error" when the store does not answer within 8 s.
// Buying and restoring each run as one flow with the busy indicator and end in a
// notice beside the shop, after which the shop closes; a cancelled purchase
// closes it at once. What a purchase records is recorded by MyIAPManager, also
// when it arrives after the shop has gone.
#include <functional>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class ShopPanel : public WindowPanel<ShopPanel> {
 public:
  static constexpr std::string_view kClassName = "ShopPanel";
  static constexpr std::string_view kExtendedText = "拡張済";
  static constexpr std::string_view kErrorText = "error";
  static constexpr std::string_view kFailedText =
      "購入処理に失敗しました。通信環境のよい場所で再度お試しください。";
  static constexpr float kPurchasePause = 1;  // game seconds before and after the store's answer
  // A store that never answers a purchase does not hold the player for ever: after
  // this many real seconds the purchase counts as failed (reason 7). A later
  // delivery is still recorded by MyIAPManager.
  static constexpr float kPurchaseTimeout = 60;
  static constexpr int kGoodSe = 19;
  static constexpr int kBadSe = 33;

  Bound<eng::Button> buyButton{this, "buyButton"};
  Bound<eng::Button> restoreButton{this, "restoreButton"};
  Bound<eng::Text> priceText{this, "priceText"};
  Bound<eng::Text> restoreText{this, "restoreText"};
  std::function<void()> callback;  // runs when the shop starts to close

  static ShopPanel* Open(eng::Node& parent);
  void Init() override;
  void OnClickBuyButton();
  void OnClickRestoreButton();

 protected:
  void OnFinishedShowWindow() override;
  void OnHideWindow() override;

 private:
  eng::Routine StartStore();
  eng::Routine Buy();
  eng::Routine Restore();
  void SetButtonsInteractable(bool interactable);
  eng::Node* Beside();
};
