#pragma once
// A small hint balloon with one line of advice, shown to beginners during an
// animation and closed by its owner, by a tap on the backdrop or by a timer.
//
//   auto* tips = TipsPanel::CreateInstance(parent);
//   tips->InitMsg("★敵の士気を下げよう", false, -800);
//   tips->SetTimer(3, bringButtonsBack);
//   tips->Show();
#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class TipsPanel : public WindowPanel<TipsPanel> {
 public:
  static constexpr std::string_view kClassName = "TipsPanel";

  Bound<eng::Text> bodyText{this, "bodyText"};
  Bound<eng::Image> star{this, "star"};

  void Init() override;
  // The star shows exactly when `msg` contains "★". With notDark the screen behind
  // is not darkened and the backdrop takes no taps. posOfsY moves the balloon.
  void InitMsg(std::string_view msg, bool notDark, float posOfsY);
  // Makes the balloon ignore taps; dispTime game seconds later it closes and then
  // `callback` runs. The timer belongs to the scene controller, not to the balloon:
  // when the balloon was replaced or closed before its time, the callback still
  // runs on time (its owner relies on it to bring its buttons back) and nothing
  // touches the balloon; a scene reload cancels both.
  void SetTimer(float dispTime, std::function<void()> callback);

  void OnDestroyed() override;

 protected:
  void OnHideWindow() override;

 private:
  // Cleared when the balloon dies; the timer reads it before touching the balloon.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
