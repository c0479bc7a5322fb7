#pragma once
// The options window (from the title screen): one button per volume channel
// cycles its level 0% -> 25% -> ... -> 100% -> 0%; a quarter of a second (real
// time) after a press the channel's sample sound starts again at the new level.
//
// Node names (Prefabs/OptionPanel): OptionPanel (OpacityGroup + Image backdrop),
// windowBg (OpacityGroup), changeSEVolumeButton, changeBGMVolumeButton (Buttons),
// changeSEVolumeText, changeBGMVolumeText (Text + sampleSound of their channel).
#include <string_view>

#include "lib/WindowPanel.h"

class SampleSound;
namespace eng {
class Button;
class Text;
}  // namespace eng

class OptionPanel : public WindowPanel<OptionPanel> {
 public:
  static constexpr std::string_view kClassName = "OptionPanel";
  static constexpr float kSampleDelay = 0.25f;  // real seconds

  eng::Button* changeSEVolumeButton = nullptr;
  eng::Text* changeSEVolumeText = nullptr;
  eng::Button* changeBGMVolumeButton = nullptr;
  eng::Text* changeBGMVolumeText = nullptr;

  void Init() override;
  void OnClickChangeSEVolumeButton();
  void OnClickChangeBGMVolumeButton();

 private:
  void ShowLevels();
  void RestartSampleLater(eng::Text& text);
};
