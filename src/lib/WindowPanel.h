#pragma once
// Base of the pop-up windows (notices, questions, tips, options, ...): a
// full-screen backdrop on the panel root that fades in, then the window
// (`windowBg`, a child of the root) that drops 128 units into place while fading
// in; closing reverses it and drops the window a further 128 units.
//
// Taps: only once the window is in place and seen whole (a tap during the short
// settle after it ends the show at once), and only on the backdrop itself, unless
// SetProceedByWindowClick() lets a tap anywhere on the panel proceed. Buttons in
// the window take their own taps.
//
// Node-name contract of every window template:
//   root (named after the class)  OpacityGroup + Image (the backdrop, takes taps)
//   windowBg                       OpacityGroup: the window frame and its content
#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/scene/OpacityGroup.h"
#include "lib/Panel.h"

namespace eng {
class Image;
}  // namespace eng

class WindowPanelBase : public Panel {
 public:
  enum class kState { Created, Showing, Shown, Hiding };

  static constexpr float kSlideDistance = 128;
  static constexpr float kFadeTime = 0.25f;
  static constexpr float kSettleTime = 0.5f;

  Bound<eng::OpacityGroup> windowBg{this, "windowBg"};
  eng::OpacityGroup* rootCanvasGroup = nullptr;
  eng::Image* rootImage = nullptr;
  float windowInPosY = 0;
  float windowDispPosY = 0;
  float windowOutPosY = 0;
  bool isEnabledPointerClick = false;
  bool isProceedByWindowClick = false;

  // Binds the window and the root, makes both transparent and takes the window's
  // resting place from the template. Overrides call the base first.
  void Init() override;
  // Moves where the window enters, rests and leaves by `y` (between CreateInstance and Show).
  void SetWindowBgPosOfsY(float y);
  // Plays the show sequence; `callback` runs at its very end.
  void Show(std::function<void()> callback = {});
  // Plays the hide sequence, then destroys the panel. A second call does nothing.
  void HideAndDestroy();
  void SetProceedByWindowClick() { isProceedByWindowClick = true; }

  // The proceed action of a tap: closes the window.
  virtual void OnPointerClick();
  // The tap handler of the panel root.
  bool OnPointerClick(eng::PointerEvent& e) override;

  kState State() const { return state; }

 protected:
  // Runs at the end of the show sequence, before Show's callback.
  virtual void OnFinishedShowWindow() {}
  // Runs at the start of the hide sequence.
  virtual void OnHideWindow() {}

 private:
  eng::Routine ShowSequence();
  void FinishShowing();
  eng::Routine HideSequence();
  void StopShowing();

  kState state = kState::Created;
  eng::RoutineId sequence = 0;
  std::function<void()> showCallback;                       // Show's, until the show is over
  std::shared_ptr<int> lifetime = std::make_shared<int>();  // gone with the panel
  eng::Tween rootFade;
  eng::Tween windowMove;
  eng::Tween windowFade;
};

// The window panel of class T: replacing one on screen skips its OnHideWindow;
// its destruction hook runs.
template <class T>
class WindowPanel : public SingleInstancePanel<T, WindowPanelBase> {};
