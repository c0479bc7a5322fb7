#pragma once
// The terms of use, shown on the title screen until the player agrees. Only its
// two buttons close it; backdrop taps do nothing.
//
// Node names (Prefabs/KiyakuPanel): KiyakuPanel (OpacityGroup + Image backdrop),
// windowBg (OpacityGroup), bodyText (Text, inside the content of a ScrollView so
// a long text can be read to its end), agreeButton (Button), disagreeButton (Button).
#include <string_view>

#include "lib/WindowPanel.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class KiyakuPanel : public WindowPanel<KiyakuPanel> {
 public:
  static constexpr std::string_view kClassName = "KiyakuPanel";
  static constexpr std::string_view kTextResource = "kiyaku";

  eng::Text* bodyText = nullptr;
  eng::Button* agreeButton = nullptr;
  eng::Button* disagreeButton = nullptr;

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
