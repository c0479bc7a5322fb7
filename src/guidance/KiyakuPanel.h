#pragma once
// The terms of use, shown on the title screen until the player agrees. Only its
// two buttons close it; backdrop taps do nothing.
#include <string_view>

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class KiyakuPanel : public WindowPanel<KiyakuPanel> {
 public:
  static constexpr std::string_view kClassName = "KiyakuPanel";
  static constexpr std::string_view kTextResource = "kiyaku";

  Bound<eng::Text> bodyText{this, "bodyText"};
  Bound<eng::Button> agreeButton{this, "agreeButton"};
  Bound<eng::Button> disagreeButton{this, "disagreeButton"};

  void Init() override;
  // On its first frame: the terms text into the body, and the page-turn sound.
  void Start() override;

  void OnClickAgreeButton();     // records the agreement and closes
  void OnClickDisagreeButton();  // closes, recording nothing

  using WindowPanel::OnPointerClick;
  void OnPointerClick() override {}  // the backdrop never closes the terms

 private:
  void FitBodyToText();
};
