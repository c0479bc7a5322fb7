#pragma once
// The technique description window: a warlord's technique with his level's "+"
// marks and what it does with his current numbers. A capture or recruit technique
// tells its chance against the leader facing the player while a siege has one.
// Closed by a tap on the backdrop.
//
//   auto* window = AttackPlanDescriptionPanel::CreateInstance(canvas);
//   window->Init(busho, &siege);  // or without a siege (the encyclopedia)
//   window->Show();
#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class Siege;
struct BushoDataItem;

class AttackPlanDescriptionPanel : public WindowPanel<AttackPlanDescriptionPanel> {
 public:
  static constexpr std::string_view kClassName = "AttackPlanDescriptionPanel";
  static constexpr int kCloseSe = 1;

  Bound<eng::Image> attackPlanIcon{this, "attackPlanIcon"};
  std::array<std::string, 2> attackPlanSprites{"icons/waza_blue", "icons/waza_red"};  // by Icon
  Bound<eng::Text> nameText{this, "nameText"};
  Bound<eng::Text> descriptionText{this, "descriptionText"};

  void Init() override;
  // Fills the window for the warlord's technique; `siege`, when one runs, gives
  // the chance of a capture or recruit.
  void Init(const BushoDataItem& busho, const Siege* siege = nullptr);

 protected:
  void OnHideWindow() override;
};
