#pragma once
// The developer menu (development builds only), opened and closed by the scene's
// debug menu button on the debug canvas: switches of the scene controller, and
// shortcuts that edit the progress record, grant items and fake purchases. Every
// button runs its action through the press reaction, which holds input until the
// action has run, so a quick second press is dropped and the work is done once.
// Notices open beside the menu, on the debug canvas.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/InputField.h"
#include "lib/SimpleInstance.h"

class DebugToggle;
class WaitingPanel;
namespace eng {
class Button;
}  // namespace eng

class DebugMenuPanel : public SimpleInstance<DebugMenuPanel> {
 public:
  static constexpr std::string_view kClassName = "DebugMenuPanel";
  // The warlords the gender button brings: women of the shipped roster.
  static constexpr std::array<int, 4> kGenderBushoIds = {4016, 2033, 4061, 8012};
  static constexpr int kNoticeSe = 33;
  static constexpr float kPurchaseResetTimeout = 10;

  DebugToggle* speedUpToggle = nullptr;
  DebugToggle* bigDamageToggle = nullptr;
  DebugToggle* bigKobanToggle = nullptr;
  eng::Button* unlockAllBushoButton = nullptr;
  eng::Button* setBushoLevelMaxButton = nullptr;
  eng::Button* getGenderBushoButton = nullptr;
  eng::Button* getKomeButton = nullptr;
  eng::Button* delKomeButton = nullptr;
  eng::Button* komeZeroButton = nullptr;
  eng::Button* getItemButton = nullptr;
  eng::Button* getItemButton2 = nullptr;
  eng::Button* reachButton = nullptr;
  eng::Button* addAreaClearButton = nullptr;
  eng::Button* setPurchaseFlagButton = nullptr;
  eng::Button* resetPurchaseButton = nullptr;
  eng::Button* ppClearButton = nullptr;
  eng::Button* changeUserNameButton = nullptr;
  eng::Button* saveDataPutButton = nullptr;
  Bound<eng::InputField> saveDataPutIF{this, "saveDataPutIF"};
  eng::Button* saveDataGetButton = nullptr;
  Bound<eng::InputField> saveDataGetIF{this, "saveDataGetIF"};
  eng::Button* rankingButton = nullptr;  // opens the ranking tool over the menu
  eng::Button* closeButton = nullptr;

  void Init() override;
  // The menu's background takes taps and does nothing with them.
  bool OnPointerClick(eng::PointerEvent&) override { return true; }

  void OnClickUnlockAllBushoButton();
  void OnClickSetBushoLevelMaxButton();
  void OnClickGetGenderBushoButton();
  void OnClickGetKomeButton();
  void OnClickDelKomeButton();
  void OnClickKomeZeroButton();
  void OnClickGetItemButton();
  void OnClickGetItemButton2();
  void OnClickReachButton();
  void OnClickAddAreaClearButton();
  void OnClickSetPurchaseFlagButton();
  // The store started again with the extension as a consumable, under the busy
  // indicator; success empties the extension record. A store that has not answered
  // within kPurchaseResetTimeout (real seconds) counts as a failure, so the busy
  // indicator never stays.
  void OnClickResetPurchaseButton();
  void OnClickPpClearButton();
  void OnClickChangeUserNameButton();
  // The save file's text stored on the backend as "d_<typed name>.txt".
  void OnClickSaveDataPutButton();
  // That copy fetched and put in place of the save file, then the scene reloads; a
  // copy that does not decode replaces nothing. A name that is not letters, digits,
  // "-" and "_" (DebugSaveName) is refused with a notice before anything is sent.
  void OnClickSaveDataGetButton();
  void OnClickRankingButton();
  void OnClickCloseButton() { Destroy(); }

  // A notice over the menu, on the debug canvas.
  static void ShowNotice(std::string_view title, std::string_view body, int seId);

 private:
  DebugToggle* BindToggle(std::string_view name);
  eng::Button* BindButton(std::string_view name, void (DebugMenuPanel::*action)());
  void JoinBusho(int bushoId);
  // False, with a notice, for a name DebugSaveName refuses.
  static bool CheckSaveName(const std::string& name);
  static eng::Routine ResetPurchase(WaitingPanel* busy);
  static void ShowBusy();
  static void HideBusy();
  void ReloadScene();
};
