#pragma once
// The technique description window: a warlord's technique with his level's "+"
// marks and what it does with his current numbers. A capture or recruit technique
// tells its chance against the leader facing the player while a siege has one.
// Closed by a tap on the backdrop.
//
//   auto* window = AttackPlanDescriptionPanel::CreateInstance(canvas);
//   window->Init(busho, &siege);  // or without a siege (the encyclopedia)
//   window->Show();
//
// Node names (Prefabs/AttackPlanDescriptionPanel): AttackPlanDescriptionPanel
// (OpacityGroup + Image backdrop), windowBg (OpacityGroup), attackPlanIcon (Image),
// nameText, descriptionText (Text).
#include <array>
#include <string>
#include <string_view>

#include "lib/WindowPanel.h"

class Siege;
struct BushoDataItem;
namespace eng {
class Image;
class Text;
}  // namespace eng

class AttackPlanDescriptionPanel : public WindowPanel<AttackPlanDescriptionPanel> {
 public:
  static constexpr std::string_view kClassName = "AttackPlanDescriptionPanel";
  static constexpr int kCloseSe = 1;

  eng::Image* attackPlanIcon = nullptr;
  std::array<std::string, 2> attackPlanSprites{"icons/waza_blue", "icons/waza_red"};  // by Icon
  eng::Text* nameText = nullptr;
  eng::Text* descriptionText = nullptr;

  void Init() override;
  // Fills the window for the warlord's technique; `siege`, when one runs, gives
  // the chance of a capture or recruit.
  void Init(const BushoDataItem& busho, const Siege* siege = nullptr);

 protected:
  void OnHideWindow() override;
};
