#pragma once
// The region selection of a new campaign: eight region buttons over a dimmed
// title. A region button answers its region id, a tap on the dimmed area outside
// the window answers -1; either way the panel closes, and it answers once.
//
//   auto* select = SelectAreaPanel::CreateInstance(canvas);
//   select->SetCallback([](int areaId) { ... });
#include <functional>
#include <optional>
#include <string_view>

#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"

namespace eng {
class OpacityGroup;
}  // namespace eng

class SelectAreaPanel : public SimpleInstance<SelectAreaPanel> {
 public:
  static constexpr std::string_view kClassName = "SelectAreaPanel";
  static constexpr std::string_view kButtonPrefix = "PlayButton";
  static constexpr int kNbArea = 8;
  static constexpr int kDismissed = -1;
  static constexpr float kFadeTime = 0.25f;

  eng::OpacityGroup* canvasGroup = nullptr;
  Bound<eng::Node> windowBg{this, "windowBg"};
  Bound<eng::Node> buttonGroup{this, "buttonGroup"};
  Bound<eng::Text> warningMsg{this, "warningMsg"};
  std::function<void(int areaId)> callback;

  // The region id a button's name carries ("PlayButton3" -> 3); nothing for any
  // other name.
  static std::optional<int> AreaIdOf(std::string_view buttonName);

  void Init() override;
  void SetCallback(std::function<void(int areaId)> cb) { callback = std::move(cb); }
  void OnClickAreaButton(eng::Node& button);
  // A tap on the panel itself, outside the window, dismisses it.
  bool OnPointerClick(eng::PointerEvent& e) override;

 private:
  void Answer(int areaId);

  bool answered = false;
};
