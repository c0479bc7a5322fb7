#pragma once
// A pop-up that scales in from a flat line over a dimmed backdrop and closes by
// its close button or a backdrop tap. The game's own screens use WindowPanel;
// the developer tools may use this one. Panels whose class name starts with
// "Debug" open on the "DebugCanvas", all others on the "GameCanvas".
//
// Input is blocked while it scales in and while it fades out (an input block
// held by each animation, so a panel destroyed half-way gives input back all the
// same, and blocks held elsewhere keep input closed after it).
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "lib/Panel.h"

namespace eng {
class OpacityGroup;
}  // namespace eng

class ModalPanelBase : public Panel {
 public:
  static constexpr float kBackdropAlpha = 0.6f;
  static constexpr float kOpenTime = 0.25f;
  static constexpr float kSettleTime = 0.5f;
  static constexpr float kCloseTime = 0.15f;

  Bound<eng::Button> closeButton_{this, "closeButton_"};
  Bound<eng::Button> helpButton_{this, "helpButton_"};
  bool disableBgClick_ = false;

  void Init() override;
  virtual void OnCompleteInitAnim() {}
  virtual void OnClickCloseButton();
  bool OnPointerClick(eng::PointerEvent& e) override;

  // The canvas a modal panel of this class name opens on.
  static eng::Node& CanvasFor(std::string_view className);

 private:
  eng::Routine InitAnim();
  eng::Routine CloseAnim();

  eng::OpacityGroup* group = nullptr;
  bool closing = false;
};

template <class T>
class ModalPanel : public ModalPanelBase {
 public:
  static inline T* Instance = nullptr;

  // Copies "Prefabs/<T>" onto its canvas and calls Init. A panel of class T
  // already open stays; the slot names the new one.
  static T* CreateInstance() {
    T* panel = Panel::Instantiate(T::kClassName, &CanvasFor(T::kClassName)).template AddComponent<T>();
    Instance = panel;
    panel->BindFields();
    panel->Init();
    return panel;
  }

  void OnDestroyed() override {
    if (Instance == this) Instance = nullptr;
  }
};
