// Text from outside the game is drawn as it is, on one line, in characters the
// fonts have.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/OutsideText.h"

namespace {

using eng::OutsideText;

class OutsideTextTest : public ::testing::Test {
 protected:
  // The glyph check is static, so the one set by the last test would otherwise apply to any test
  // that runs after it.
  void TearDown() override { OutsideText::SetGlyphCheck(nullptr); }
};

TEST_F(OutsideTextTest, WhatCannotBeDrawnIsReplacedOrDropped) {
  struct Case {
    const char* what;
    std::string text;
    std::string shown;
  };
  // Some literals are split because a hex escape would swallow a following letter such as "d" or
  // "b". Among the broken bytes, a lone lead byte gives one "?" and keeps the "(" after it, while
  // the encoded surrogate gives one for its three bytes.
  const Case cases[] = {
      {"markup stays as typed", "<color=red>赤</color>{\"$ne\":1}", "<color=red>赤</color>{\"$ne\":1}"},
      {"controls and breaks are blanks",
       "a\nb\tc\x7f"
       "d\u2028e\u2029f\u0085g",
       "a b c d e f g"},
      {"invisible format characters go", "a\u200bb\u202ec\ufeffd\u2066e", "abcde"},
      {"a combining mark needs a letter before it", "\u0301a\u0301 \u0301b", "a\u0301 b"},
      {"a letter keeps two marks", "e\u0301\u0302\u0303\u0304", "e\u0301\u0302"},
      {"Japanese voicing marks stay on their kana", "か\u3099", "か\u3099"},
      {"bytes that are not UTF-8",
       "a\xff"
       "b\xc3(c\xe3\x81",
       "a?b?(c??"},
      {"an overlong slash and an encoded surrogate", "\xc0\xaf|\xed\xa0\x80", "??|?"},
      {"not characters", "\uffff\ufdd0", "??"},
  };
  for (const Case& c : cases) EXPECT_EQ(OutsideText::Drawable(c.text, 100), c.shown) << c.what;
}

// The limit counts letters without their marks, and the "…" comes on top of it: a limit of 24
// gives 24 letters plus the sign.
TEST_F(OutsideTextTest, ALongTextIsCutAfterItsCharactersAndMarksDoNotCount) {
  EXPECT_EQ(OutsideText::Drawable("一二三四五", 5), "一二三四五");
  EXPECT_EQ(OutsideText::Drawable("一二三四五六", 5), "一二三四五…");
  EXPECT_EQ(OutsideText::Drawable("e\u0301e\u0301e\u0301", 3), "e\u0301e\u0301e\u0301");
  EXPECT_EQ(OutsideText::Drawable(std::string(1000000, 'x'), 24), std::string(24, 'x') + "…");
}

TEST_F(OutsideTextTest, CharactersTheFontsLackBecomeAQuestionMark) {
  // A missing letter becomes "?", but a missing combining mark is dropped, leaving its "a" plain.
  OutsideText::SetGlyphCheck([](char32_t c) { return c != U'龘' && c != U'\u0301'; });
  EXPECT_EQ(OutsideText::Drawable("龘a\u0301b", 10), "?ab");
}

}  // namespace
