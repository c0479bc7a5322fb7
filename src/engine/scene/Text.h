#pragma once
// UTF-8 text with rich-text tags (<color=#RRGGBB>, <color=red>, <size=N>, nested).
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class Text : public Component {
 public:
  enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
  enum class Font { Regular, Bold, Brush };

  std::string text;
  Font font = Font::Regular;
  float fontSize = 28;  // canvas units
  Color color = Color::Black();
  Align alignment = Align::Center;
  bool wrap = true;               // wrap at the rect's width; false: one line per '\n'
  bool japaneseLineBreak = true;  // whole phrases and kinsoku rules when wrapping; false: plain wrapping
  float lineSpacing = 1;          // multiple of the font's line height
  bool richText = true;
  Color outlineColor = Color::Clear();  // alpha 0: no outline
  float outlineWidth = 0;
  bool raycastTarget = false;

  void SetText(std::string t) {
    if (t != text) text = std::move(t);
  }
  // Width of the laid-out text without wrapping (widest line), in canvas units.
  // Screens place icons beside a text by it. Measured by the text renderer.
  float PreferredWidth() const;
  // A line wider than the rect: the font shrinks in 2-unit steps from `fullSize`
  // until the line fits or reaches `minFontSize` (a recycled row starts again from
  // its full size for each record).
  void ShrinkToFit(float fullSize, float minFontSize);
  // One line within the rect's width whatever the text: shrinks as ShrinkToFit does,
  // then, still too wide at minFontSize, cuts characters off the end behind "…"
  // (names from outside, which may be as wide as they like).
  void ShrinkOrCutToFit(float fullSize, float minFontSize);
  // Height of the text wrapped at the rect's width (when wrap is on).
  float PreferredHeight() const;

  // The text renderer registers how it lays text out: the size of `text` wrapped
  // at maxWidth canvas units (maxWidth <= 0: no wrapping). Without one (no fonts
  // loaded, tests), the preferred sizes are estimates: full-width characters one
  // font size wide, others about half, lines 1.45 font sizes high.
  using Measurer = std::function<Vec2(const Text& text, float maxWidth)>;
  static void SetMeasurer(Measurer measurer);
  static bool HasMeasurer();
  static Vec2 Estimate(const Text& text, float maxWidth);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
};

}  // namespace eng
