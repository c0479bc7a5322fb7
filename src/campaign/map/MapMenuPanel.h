#pragma once
// The command menu over the map while the campaign waits for the player: the date,
// the army's house name and its rice (red and shaking when it runs low), and the
// commands attack, own army, chronicle, offering to the court, help, title,
// auto-play (委任) and speed-up (時短). A fresh menu is made after every step of
// the campaign (MapPanel::OnContinue), so what it shows is always current.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"

class ScreenOpener;

class MapMenuPanel : public SimpleInstance<MapMenuPanel> {
 public:
  static constexpr std::string_view kClassName = "MapMenuPanel";
  static constexpr int kAutoPlayTicket = 130;
  static constexpr int kSpeedUpTicket = 120;
  static constexpr int kNoticeSe = 19;
  static constexpr int kAttackSe = 7;
  static constexpr int kKomeWarningSe = 20;
  static constexpr float kBgmFadeTime = 2;
  static constexpr float kKomeIconGap = 48;
  static constexpr float kMinHouseFontSize = 32;  // a long house name shrinks no further
  static constexpr float kKomeShakeTime = 3;
  static constexpr float kKomeShakeStrength = 5;
  static constexpr int kHelpCategory = 0;
  static constexpr eng::Color kActiveLabelColor{255, 235, 4, 255};  // yellow: the mode is on
  static constexpr eng::Color kLabelColor = eng::Color::White();

  Bound<eng::Button> attackButton{this, "attackButton"};
  Bound<eng::Button> myArmyButton{this, "myArmyButton"};
  Bound<eng::Button> historyButton{this, "historyButton"};
  Bound<eng::Button> kenjyoButton{this, "kenjyoButton"};
  Bound<eng::Button> helpButton{this, "helpButton"};
  Bound<eng::Button> titleButton{this, "titleButton"};
  Bound<eng::Button> autoButton{this, "autoButton"};
  Bound<eng::Button> changeSpeedButton{this, "changeSpeedButton"};
  Bound<eng::Text> autoLabel{this, "autoLabel"};
  Bound<eng::Text> changeSpeedLabel{this, "changeSpeedLabel"};
  Bound<eng::Text> dateText{this, "dateText"};
  Bound<eng::Text> daimyoText{this, "daimyoText"};
  Bound<eng::Text> komeText{this, "komeText"};
  Bound<eng::Image> komeIcon{this, "komeIcon"};

  void Init() override;
  void UpdateDateText();
  void UpdateKomeText();
  void RefreshAutoButton();
  void RefreshChangeSpeedButton();

  // Takes its requests from the other screens (ScreenRequests.h).
  static void RegisterRequests(ScreenOpener& opener);
  // The trial-ticket notice text with the tickets left.
  static std::string TicketNoticeText(std::string_view ticketName, int left);

  // The handlers (each after its button's press reaction).
  void OnClickAttackButton();  // also the auto-play controller's way to attack
  void OnClickMyArmyButton();
  void OnClickHistoryButton();
  void OnClickKenjyoButton();
  void OnClickHelpButton();
  void OnClickTitleButton();
  void OnClickAutoButton();
  void OnClickChangeSpeedButton();

 private:
  void Wire(eng::Button* b, void (MapMenuPanel::*handler)());
  void Attack();
  void StartAutoPlay();
  void SwitchSpeed();
  static void ExecKenjyo(eng::Node* parent);
  void ShakeKomeText();
  void CloseUpTicketButtons();

  // The places of the 委任 and 時短 buttons in the template, from the right: the
  // shown ones take them in that order, so a hidden one leaves no gap.
  std::array<eng::Vec2, 2> ticketSlots;
  eng::Vec2 komeTextRest;  // where the rice text stands when it is not shaking
  eng::Tween komeShake;
  bool komeShaking = false;
};
