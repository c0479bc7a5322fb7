#pragma once
// One castle marker on the map: its icon on a round plate (the button), its name,
// the flag of an owned castle, the completion mark, the speech bubble and the
// target crosshair of the war animations. The marker is a copy of "Prefabs/Shiro"
// placed at the castle's PosX/PosY inside the map layer.
//
// What a tap does depends on the mode: nothing, the start-selection action the map
// hands it (choose the starting castle), or open the siege (Attack; the war
// animation calls OnClick itself, no marker takes taps while a campaign is under
// way). The map also hands it what it shows: owned or not, reward collected or not.
//
// Node names (Prefabs/Shiro): Shiro (the marker), button (Button + Image: the
// plate), iconImage, hataImage, compMarkImage, fukidashiImage, targetIconImage
// (Image), nameText (Text, on its name plate, which hugs the name; the map lifts it
// above all markers), fukidashiText (Text), fukidashiAbove and fukidashiBelow (never
// shown: the two places of the bubble, each an Image with the bubble's sprite and a
// child giving the text's rect).
//
// The marker's root is scaled by 1/8 in the template, so its children are laid out
// in canvas units as they look at the closest zoom (8) and keep their proportions
// at every other zoom.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

struct ShiroDataItem;
namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

class Shiro : public eng::Component {
 public:
  static constexpr std::string_view kTemplateName = "Shiro";
  static constexpr std::string_view kAdBalloonName = "AdBalloon";
  enum class kMode { None = 0, NewGame = 1, Attack = 2 };

  static constexpr eng::Color kNotOwnedButtonColor{191, 191, 191, 255};  // 0.75 grey
  static constexpr eng::Color kNotOwnedColor{128, 128, 128, 255};        // the standard grey
  static constexpr float kHomeFocusScale = 5;
  static constexpr float kTargetFocusScale = 8;
  static constexpr std::string_view kWarText = "開戦";
  static constexpr int kSiegeBgm = 1;
  static constexpr float kNamePadding = 36;  // the name plate's width beyond the name

  // The map's doors to screens that come with later work, set when those exist.
  struct Openers {
    // Replaces the siege screen for this castle (tests that stop at the war).
    // Unset: the siege opens (AttackPanel::Open on the game canvas).
    std::function<void(const ShiroDataItem& shiro)> siege;
    // Replaces the video-ad balloon over the home castle (tests): makes it as a
    // child of `marker`, named kAdBalloonName, or does nothing. Unset: the real
    // balloon (AdBalloon::Offer), when a rewarded video is loaded and the ad
    // schedule allows one.
    std::function<void(eng::Node& marker)> adBalloon;
  };
  static inline Openers openers;

  eng::Button* button = nullptr;
  eng::Image* buttonImage = nullptr;
  eng::Image* iconImage = nullptr;
  eng::Image* hataImage = nullptr;
  eng::Text* nameText = nullptr;
  eng::Image* fukidashiImage = nullptr;
  eng::Text* fukidashiText = nullptr;
  eng::Image* targetIconImage = nullptr;
  eng::Image* compMarkImage = nullptr;
  const ShiroDataItem* shiroDataItem = nullptr;
  kMode mode = kMode::None;

  // Binds the marker's parts, names the node "Shiro_<Id>", shows the name, hides
  // the flag, bubble and crosshair, shows the completion mark when its reward was
  // collected, wires the tap and moves to (PosX, PosY) in the map layer.
  void Init(const ShiroDataItem& record, bool isCompRewardObtained);
  int GetId() const;
  // Where the name plate may stand, in the marker's own units, most wanted first:
  // below the marker (where the template puts it), right and left of it level with
  // its foot, above it. Each overlaps the marker's plate as the template's does.
  std::vector<eng::Vec2> NamePlaces() const;
  void SetMode(kMode m) { mode = m; }
  // Start selection: the mode, and what a tap then does with this castle's id.
  void SetNewGameMode(std::function<void(int shiroId)> onSelectStart);
  kMode GetMode() const { return mode; }
  // Owned: white and non-interactive, flag shown. Not owned: grey, taps do
  // nothing, no flag.
  void SetOwned(bool owned);
  bool IsOwnedLook() const { return owned; }

  // The balloon over the castle in Attack mode, one at a time (see
  // Openers::adBalloon); the map decides which castle offers it.
  void CreateAdBalloon();
  // The balloon now attached, or null.
  eng::Node* AdBalloon() const;

  // The home castle's bubble stands above it, or below when above it would cover
  // the target's name or crosshair.
  void PlaceBubbleAwayFrom(const Shiro& target);
  // The two war animations, run side by side by MapPanel::OnClickAttackButton.
  void PlayWarStart();
  void PlayWarTarget();
  void OnClick();

 private:
  eng::Routine WarStart();
  eng::Routine WarTarget();
  void PopBubble();
  eng::Routine DropBubble();
  void PlayTargetIcon();
  bool Covers(const eng::Node& place, const Shiro& target) const;
  void PlaceBubble(const eng::Node& place);

  bool owned = false;
  eng::Node* bubbleAbove = nullptr;
  eng::Node* bubbleBelow = nullptr;
  eng::Vec2 nameBelow;  // the plate's place in the template
  std::function<void(int shiroId)> onSelectStart;
};
