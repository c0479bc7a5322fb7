#pragma once
// Measures texts with the real fonts for Text::PreferredWidth/PreferredHeight.
// Installed by every Renderer; the app installs it at start-up for headless runs too.
namespace eng {

class TextMeasurer {
 public:
  static void Install();
};

}  // namespace eng
