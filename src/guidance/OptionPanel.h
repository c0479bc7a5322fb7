#pragma once
// The options window (from the title screen): one button per volume channel
// cycles its level 0% -> 25% -> ... -> 100% -> 0%; a quarter of a second (real
// time) after a press the channel's sample sound starts again at the new level.
#include <string_view>

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class SampleSound;

class OptionPanel : public WindowPanel<OptionPanel> {
 public:
  static constexpr std::string_view kClassName = "OptionPanel";
  static constexpr float kSampleDelay = 0.25f;  // real seconds

  Bound<eng::Button> changeSEVolumeButton{this, "changeSEVolumeButton"};
  Bound<eng::Text> changeSEVolumeText{this, "changeSEVolumeText"};
  Bound<eng::Button> changeBGMVolumeButton{this, "changeBGMVolumeButton"};
  Bound<eng::Text> changeBGMVolumeText{this, "changeBGMVolumeText"};

  void Init() override;
  void OnClickChangeSEVolumeButton();
  void OnClickChangeBGMVolumeButton();

 private:
  void ShowLevels();
  void RestartSampleLater(eng::Text& text);
};
