// The text field: a tap gives it the keyboard focus, typed text goes to it alone,
// within its limit, and a press elsewhere or the return key lets the focus go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/Image.h"
#include "engine/scene/InputField.h"
#include "engine/scene/Text.h"

namespace eng::testing {
namespace {

// A field for at most five characters in the middle of the canvas, with its text and placeholder
// as children, and a separate box to press elsewhere.
class InputFieldTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fieldNode = Box(canvas, "field", at, {300, 80});
    fieldNode->AddComponent<Image>();
    // The child names matter: Shown and PlaceholderShown find them by name. These texts do not
    // stand in the way of taps meant for the field.
    Box(fieldNode, "Text", at, {280, 60})->AddComponent<Text>();
    Box(fieldNode, "Placeholder", at, {280, 60})->AddComponent<Text>()->text = "name";
    field = fieldNode->AddComponent<InputField>();
    field->characterLimit = 5;
    field->onValueChanged = [this](const std::string& text) { changes.push_back(text); };
    Box(canvas, "elsewhere", {100, 100}, {100, 100})->AddComponent<Image>();
  }

  void Tap(Vec2 p) {
    Input().PointerDown(0, p);
    Input().PointerUp(0, p);
    RunSceneFrame();
  }
  // The frame after the typing lets the child nodes catch up with the field's text.
  void Type(const std::string& text) {
    Input().TypeText(text);
    RunSceneFrame();
  }
  std::string Shown() const { return fieldNode->FindChild("Text")->Get<Text>()->text; }
  bool PlaceholderShown() const { return fieldNode->FindChild("Placeholder")->ActiveSelf(); }

  const Vec2 at{375, 667};
  Node* fieldNode = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> changes;
};

TEST_F(InputFieldTest, TypedTextGoesToTheTappedFieldOnly) {
  Type("lost");
  EXPECT_EQ(field->text, "") << "nothing has the focus before the tap";
  RunSceneFrame();
  EXPECT_TRUE(PlaceholderShown());
  Tap(at);
  EXPECT_TRUE(field->IsFocused());
  Type("ab");
  EXPECT_EQ(field->text, "ab");
  // While focused the display ends with the caret, which is not part of `text`.
  EXPECT_EQ(Shown(), std::string("ab") + InputField::kCaret);
  EXPECT_FALSE(PlaceholderShown());
  // Two characters typed in one go make one notification, and the text typed before the tap made
  // none.
  EXPECT_EQ(changes, (std::vector<std::string>{"ab"}));
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndBackspaceRemovesAWholeOne) {
  Tap(at);
  // Seven characters arrive at once: the first five are kept and "ef" is dropped, rather than the
  // whole string being refused.
  Type("ab城cdef");
  EXPECT_EQ(field->text, "ab城cd") << "five characters, the three bytes of 城 counted once";
  Type("\b\b");
  EXPECT_EQ(field->text, "ab城");
  // One backspace takes all three bytes of 城, never leaving half a character behind.
  Type("\b");
  EXPECT_EQ(field->text, "ab");
  Type("\t\x01");
  EXPECT_EQ(field->text, "ab") << "control characters are not typed";
}

TEST_F(InputFieldTest, ReturnOrAPressElsewhereLetsTheFocusGo) {
  Tap(at);
  // The focus goes at the newline, in the middle of the string, so the "b" after it reaches
  // nobody.
  Type("a\nb");
  EXPECT_EQ(field->text, "a");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(Shown(), "a");
  Tap(at);
  // This lands on the `elsewhere` box, which spans 50 to 150 on both axes.
  Tap({100, 100});
  EXPECT_FALSE(field->IsFocused());
  Type("x");
  EXPECT_EQ(field->text, "a");
  Tap(at);
  // Destroyed while it holds the focus. `field` and `fieldNode` dangle from here, so only the
  // dispatcher is asked.
  fieldNode->DestroyImmediate();
  EXPECT_EQ(Input().Focused(), nullptr) << "a field that goes takes its focus with it";
}

}  // namespace
}  // namespace eng::testing
