#pragma once
// A one-line text field. A tap gives it the keyboard focus (the window then opens
// the keyboard); typed text is added at the end, up to characterLimit characters
// (0: no limit); "\b" deletes the last character and "\n" lets the focus go. The
// Text of the child named textName shows the text, with a caret while focused; while
// the text is empty and the field not focused, the child named placeholderName shows
// instead. The node needs an image that takes taps.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class Text;

class InputField : public Component {
 public:
  static constexpr const char* kCaret = "|";

  std::string text;
  int characterLimit = 0;
  std::string textName = "Text";
  std::string placeholderName = "Placeholder";
  // Runs after every change made by typing.
  std::function<void(const std::string&)> onValueChanged;

  // Replaces the text (cut to the limit) without calling onValueChanged.
  void SetText(std::string value);
  bool IsFocused() const;
  void Focus();

  bool OnPointerDown(PointerEvent&) override { return true; }
  bool OnPointerClick(PointerEvent&) override;
  void OnTextInput(std::string_view typed) override;
  void Update() override;
  std::unique_ptr<Component> Clone() const override;

  // Characters (code points) of a UTF-8 text.
  static int CountCharacters(std::string_view utf8);

 private:
  void Show();
};

}  // namespace eng
