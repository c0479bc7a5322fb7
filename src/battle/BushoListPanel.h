#pragma once
// The roster: before every attacker turn the siege opens it to choose who attacks
// next. The own army can be sorted four ways; once another region has been
// cleared the roster switches to reinforcements from other regions, which cost
// Rank x FRIEND_ARMY_KOME_SCALE rice. A go button dispatches its warlord: the
// roster closes and hands him to the siege's go action.
//
//   BushoListPanel* roster = BushoListPanel::CreateInstance(canvas);
//   roster->Init(siege, [this](const BushoDataItem& busho) { OnDecideAttacker(busho); });
//   roster->Show();
//
// The window has no backdrop of its own: the siege stays in view around it. It
// drops kSlideDistance into place while fading in, and leaves the same distance
// below its rest.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"
#include "rules/siege/BushoRoster.h"

class BushoTableViewController;
class Siege;
struct BushoDataItem;

class BushoListPanel : public SimpleInstance<BushoListPanel> {
 public:
  static constexpr std::string_view kClassName = "BushoListPanel";
  using kMember = BushoRoster::kMember;
  using kSortType = BushoRoster::kSortType;
  using GoAction = std::function<void(const BushoDataItem&)>;

  static constexpr float kSlideDistance = 256;
  static constexpr float kFadeTime = 0.25f;
  static constexpr float kCreateDelay = 0.25f;   // the list is built this long after opening
  static constexpr float kAutoPlayDelay = 0.5f;  // auto-play presses go this long after sorting
  static constexpr float kCaptionIconGap = 32;
  static constexpr int kSortSe = 1;
  static constexpr int kCallSe = 34;
  static constexpr int kCloseSe = 1;
  static constexpr int kTapSe = 0;
  static constexpr int kKomeShortSe = 33;

  static constexpr std::string_view kSelectTitle = "出陣させる武将を選んでください。";
  static constexpr std::string_view kKomeShortTitle = "お米番";
  static constexpr std::string_view kKomeShortMsg = "お米が足りません";
  // "城の耐久 <size=38>12</size>", "敵の士気 <size=38>40</size>"
  static std::string SiegeStatusText(std::string_view label, int value);

  kMember member = BushoRoster::Local;
  eng::Vec2 outPos;
  BushoTableViewController* bushoTableViewController = nullptr;
  std::array<eng::Button*, 4> sortButtons{};  // rank, blue first, red first, coins
  Bound<eng::Image> sortCursor{this, "sortCursor"};
  Bound<eng::Button> callButton{this, "callButton"};
  eng::Image* callButtonImage = nullptr;
  std::array<std::string, 2> callButtonSprites{"ui/button_call_0", "ui/button_call_1"};  // by member
  Bound<eng::Text> callButtonText{this, "callButtonText"};
  Bound<eng::Text> titleText{this, "titleText"};
  Bound<eng::Text> centerText{this, "centerText"};
  Bound<eng::Button> backButton{this, "backButton"};
  Bound<eng::Text> siegeHpText{this, "siegeHpText"};
  Bound<eng::Text> siegeMoraleText{this, "siegeMoraleText"};
  Bound<eng::OpacityGroup> windowBg{this, "windowBg"};

  void Init() override;
  // The siege this roster chooses for (it must outlive the roster) and what
  // dispatching a warlord does.
  void Init(const Siege& siege, GoAction onGo);
  // Prepares the captions and the siege's numbers, slides the window in and builds
  // the list in rank order.
  void Show();

  kMember GetMember() const { return member; }
  const Siege* GetSiege() const { return siege; }  // null before Init
  bool IsEnableCall() const;
  // Rebuilds the list in `sortType`; the four button orders move the cursor onto their button.
  void DoSort(kSortType sortType);
  void UpdateCaption();
  void OnClickCallButton();
  void OnClickBackButton();

  // A row's taps.
  void OnClickGoButton(const BushoDataItem& busho);
  void OnClickAttackPlanName(const BushoDataItem& busho);
  void OnClickBushoName(const BushoDataItem& busho);
  // Replaces what a tap on a warlord's name opens (tests); unset: the web search
  // question for the name without its blanks (GameRewards::LaunchGoogle).
  static inline std::function<void(const std::string& name)> onSearchBushoName;

  // Auto-play: the list in red-first (or blue-first) random order, and the first
  // warlord's go button pressed kAutoPlayDelay later.
  void AutoPlayRed();
  void AutoPlayBlue();

  bool IsClosing() const { return isClosing; }

 private:
  BushoRoster Roster() const;
  void Close();
  eng::Routine SlideIn();
  eng::Routine SlideOut();
  eng::Routine AutoPlay(kSortType sortType);

  const Siege* siege = nullptr;
  GoAction onGo;
  eng::Vec2 restPos;
  bool isClosing = false;
};
