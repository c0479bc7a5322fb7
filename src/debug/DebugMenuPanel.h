#pragma once
// The developer menu (development builds only), opened and closed by the scene's
// debug menu button on the debug canvas: switches of the scene controller, and
// shortcuts that edit the progress record, grant items and fake purchases. Every
// button runs its action through the press reaction, which holds input until the
// action has run, so a quick second press is dropped and the work is done once.
// Notices open beside the menu, on the debug canvas.
//
// Node names (Prefabs/DebugMenuPanel): DebugMenuPanel (Image backdrop that takes
// taps and does nothing), windowBg; toggles speedUpToggle, bigDamageToggle,
// bigKobanToggle (Button, each with a child "checkmark"); buttons
// unlockAllBushoButton, setBushoLevelMaxButton, getGenderBushoButton,
// getKomeButton, delKomeButton, komeZeroButton, getItemButton, getItemButton2,
// reachButton, addAreaClearButton, setPurchaseFlagButton, ppClearButton,
// changeUserNameButton, closeButton.
#include <array>
#include <functional>
#include <string_view>

#include "lib/SimpleInstance.h"

class DebugToggle;
namespace eng {
class Button;
}

class DebugMenuPanel : public SimpleInstance<DebugMenuPanel> {
 public:
  static constexpr std::string_view kClassName = "DebugMenuPanel";
  // The warlords the gender button brings: women of the shipped roster.
  static constexpr std::array<int, 4> kGenderBushoIds = {4016, 2033, 4061, 8012};
  static constexpr int kNoticeSe = 33;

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
  eng::Button* ppClearButton = nullptr;
  eng::Button* changeUserNameButton = nullptr;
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
  void OnClickPpClearButton();
  void OnClickChangeUserNameButton();
  void OnClickCloseButton() { Destroy(); }

  // A notice over the menu, on the debug canvas.
  static void ShowNotice(std::string_view title, std::string_view body, int seId);

 private:
  DebugToggle* BindToggle(std::string_view name);
  eng::Button* BindButton(std::string_view name, void (DebugMenuPanel::*action)());
  void JoinBusho(int bushoId);
  void ReloadScene();
};
