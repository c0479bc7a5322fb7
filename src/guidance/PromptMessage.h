#pragma once
// A standing instruction banner ("開始する城を選んでください。") with a pulsing icon
// and a back button that restarts the game at the title. It stays until its
// owner destroys it.
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"

class PromptMessage : public SimpleInstance<PromptMessage> {
 public:
  static constexpr std::string_view kClassName = "PromptMessage";
  static constexpr float kShakeTime = 0.5f;
  static constexpr float kShakeStrength = 0.2f;
  static constexpr float kPulseInterval = 5;

  Bound<eng::Image> promptIcon{this, "promptIcon"};
  Bound<eng::Text> messageText{this, "messageText"};
  Bound<eng::Button> backButton{this, "backButton"};

  void Init() override;
  // On its first frame the icon starts pulsing, until the banner goes.
  void Start() override;
  // Shows `s` and brings the banner in front of the other panels.
  void SetMessage(std::string_view s);
  void OnClickBackButton();

 private:
  eng::Routine PulseIcon();
};
