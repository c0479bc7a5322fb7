/*
 * Checks how text is measured, shrunk and cut to a width. With no measurer registered, sizes are
 * estimated per character, which gives the tests exact widths without a font; the last test
 * registers its own measurer and watches what it is asked.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/Text.h"

namespace eng::testing {
namespace {

class TextTest : public SceneTest {
 protected:
  // The measurer is static and would outlast the test, and the one set below captures a local by
  // reference, so it is removed first.
  void TearDown() override {
    Text::SetMeasurer(nullptr);
    SceneTest::TearDown();
  }
  // The canvas's tree holds the node, so the returned reference is good until the scene is
  // cleaned.
  Text& MakeText(std::string s, float width = 1000) {
    Node* n = canvas->CreateChild("t");
    n->Rect().sizeDelta = {width, 100};
    Text* t = n->AddComponent<Text>();
    t->text = std::move(s);
    t->fontSize = 20;
    return *t;
  }
};

TEST_F(TextTest, WithoutFontsSizesAreEstimatedFromTheCharacters) {
  struct Case {
    const char* text;
    float width;  // full-width characters 20 wide, others 11, at font size 20
  };
  const Case cases[] = {
      {"", 0},
      {"天下統一", 80},
      {"12日", 42},
      {"<color=#0000C8>12</color>日", 42},  // tags take no room
      {"<size=40>城</size>", 40},
      {"長い行\n短い", 60},  // the widest line
      {"<bogus>", 77},       // an unknown tag is plain text
  };
  // "12日" is 11 + 11 + 20 = 42, and "<bogus>" is seven narrow characters, 77.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(MakeText(c.text).PreferredWidth(), c.width) << c.text;
}

// Estimates without fonts: full-width characters one font size wide, others about half.
TEST_F(TextTest, ALineWiderThanItsRectShrinksFromItsFullSizeDownToTheFloor) {
  struct Case {
    const char* text;
    float fullSize, minSize, expected;
  };
  const Case cases[] = {
      {"強攻", 24, 16, 24},              // 48 wide: fits at once
      {"流言飛語", 24, 16, 22},          // 96 > 94 at 24, 88 at 22
      {"流言飛語流言飛語", 24, 16, 16},  // never fits: stops at the floor
  };
  // Four characters at 23 would be 92 wide and fit in 94, so the expected 22 shows that the size
  // does not fall in steps of one.
  for (const Case& c : cases) {
    Text& t = MakeText(c.text, 94);
    t.ShrinkToFit(c.fullSize, c.minSize);
    EXPECT_FLOAT_EQ(t.fontSize, c.expected) << c.text;
  }
  Text& row = MakeText("流言飛語", 94);
  row.ShrinkToFit(24, 16);
  row.text = "強攻";
  // Shrinking starts from the size passed in, not from the 22 left by the first call; otherwise a
  // reused row could never grow back.
  row.ShrinkToFit(24, 16);
  EXPECT_FLOAT_EQ(row.fontSize, 24) << "a recycled row starts again from its full size";
}

TEST_F(TextTest, ANameTooWideEvenAtTheSmallestSizeIsCutToItsCell) {
  struct Case {
    const char* text;
    float fontSize;
    const char* shown;
  };
  // 94 units wide: four full-width characters at 22, five at 18, four and "…" at 16.
  const Case cases[] = {
      {"一二三四", 22, "一二三四"},
      {"一二三四五", 18, "一二三四五"},
      {"一二三四五六七八九十一二三四五六七八九十一二三四", 16, "一二三四…"},
      {"<color=red>赤</color>", 16, "<color=r…"},
  };
  for (const Case& c : cases) {
    Text& t = MakeText(c.text, 94);
    // With rich text off, tags are ordinary characters and may be cut in the middle.
    t.richText = false;
    t.ShrinkOrCutToFit(24, 16);
    // The ellipsis counts as full-width: at 16, four characters and it take 80, while five and it
    // would take 96, over the 94 available.
    EXPECT_FLOAT_EQ(t.fontSize, c.fontSize) << c.text;
    EXPECT_EQ(t.text, c.shown);
    EXPECT_LE(t.PreferredWidth(), 94) << c.text;
  }
}

TEST_F(TextTest, HeightCountsTheLinesWrappedAtTheRectWidth) {
  // Ten characters of 20 units need 200, so a width of 100 gives two lines of five. Without
  // wrapping there is one line, which lineSpacing then doubles.
  Text& t = MakeText("一二三四五六七八九十", 100);
  const float line = 20 * 1.45f;
  EXPECT_FLOAT_EQ(t.PreferredHeight(), 2 * line);
  t.wrap = false;
  EXPECT_FLOAT_EQ(t.PreferredHeight(), line);
  t.lineSpacing = 2;
  EXPECT_FLOAT_EQ(t.PreferredHeight(), 2 * line);
}

TEST_F(TextTest, ARegisteredMeasurerDecides) {
  // Starts at -1 so that a measurer that was never called cannot pass for one asked with 0.
  float askedWidth = -1;
  Text::SetMeasurer([&](const Text& t, float maxWidth) {
    askedWidth = maxWidth;
    return Vec2{static_cast<float>(t.text.size()), 7};
  });
  Text& t = MakeText("abcd", 300);
  EXPECT_FLOAT_EQ(t.PreferredWidth(), 4);
  EXPECT_FLOAT_EQ(askedWidth, 0) << "preferred width: no wrapping";
  EXPECT_FLOAT_EQ(t.PreferredHeight(), 7);
  EXPECT_FLOAT_EQ(askedWidth, 300) << "preferred height: wrapped at the rect";
}

}  // namespace
}  // namespace eng::testing
