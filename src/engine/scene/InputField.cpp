/*
 * Edits a UTF-8 string at its end, one whole character at a time, while the input dispatcher holds
 * the focus. A click asks the dispatcher for focus, typed text then arrives in OnTextInput, and
 * Show copies the state into the child nodes on every Update.
 */
#include "engine/scene/InputField.h"

#include "engine/input/InputDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"

namespace eng {
namespace {

// Bytes of the form 10xxxxxx continue a character, so counting the others counts characters: "é"
// is C3 A9 and counts as one.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `count` characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view utf8, int count) {
  size_t end = 0;
  for (int n = 0; end < utf8.size(); ++n) {
    if (n == count) break;
    ++end;
    while (end < utf8.size() && IsContinuationByte(utf8[end])) ++end;
  }
  return utf8.substr(0, end);
}

void RemoveLastCharacter(std::string& utf8) {
  while (!utf8.empty() && IsContinuationByte(utf8.back())) utf8.pop_back();
  if (!utf8.empty()) utf8.pop_back();
}

Text* ChildText(const Node& node, const std::string& name) {
  Node* child = name.empty() ? nullptr : node.FindDescendant(name);
  return child ? child->Get<Text>() : nullptr;
}

}  // namespace

int InputField::CountCharacters(std::string_view utf8) {
  int n = 0;
  for (char c : utf8)
    if (!IsContinuationByte(c)) ++n;
  return n;
}

void InputField::SetText(std::string value) {
  text = characterLimit > 0 ? std::string(FirstCharacters(value, characterLimit)) : std::move(value);
  // Show needs the node, so a field not yet attached only stores its text.
  if (IsAttached()) Show();
}

bool InputField::IsFocused() const { return InputDispatcher::Instance().Focused() == this; }

void InputField::Focus() { InputDispatcher::Instance().SetFocus(this); }

bool InputField::OnPointerClick(PointerEvent&) {
  Focus();
  return true;
}

void InputField::OnTextInput(std::string_view typed) {
  // Compared at the end, so typing that cancels out calls nothing. With limit 3 and text "ab",
  // "cd\b" adds c, drops d and deletes c: no callback.
  const std::string before = text;
  for (size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (c == '\n') {
      // The rest of typed is dropped, but changes made before the newline are still reported
      // below.
      InputDispatcher::Instance().SetFocus(nullptr);
      break;
    }
    if (c == '\b') {
      RemoveLastCharacter(text);
      continue;
    }
    size_t end = i + 1;
    while (end < typed.size() && IsContinuationByte(typed[end])) ++end;
    // Other control characters are skipped. A full field drops the character and goes on, so a
    // later "\b" still works.
    if (static_cast<unsigned char>(c) >= 0x20 &&
        (characterLimit <= 0 || CountCharacters(text) < characterLimit))
      text.append(typed.substr(i, end - i));
    // The loop's ++i then lands on the next character's first byte.
    i = end - 1;
  }
  if (text != before && onValueChanged) onValueChanged(text);
}

// Showing again each frame picks up focus changes and direct writes to text.
void InputField::Update() { Show(); }

void InputField::Show() {
  const bool focused = IsFocused();
  if (Text* shown = ChildText(GetNode(), textName)) shown->SetText(focused ? text + kCaret : text);
  if (Node* placeholder = placeholderName.empty() ? nullptr : GetNode().FindDescendant(placeholderName))
    placeholder->SetActive(text.empty() && !focused);
}

std::unique_ptr<Component> InputField::Clone() const {
  // Built afresh, so the copy has no node yet, and onValueChanged is left for its user to set.
  auto copy = std::make_unique<InputField>();
  copy->text = text;
  copy->characterLimit = characterLimit;
  copy->textName = textName;
  copy->placeholderName = placeholderName;
  return copy;
}

}  // namespace eng
