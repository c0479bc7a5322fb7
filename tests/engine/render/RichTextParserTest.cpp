/*
 * Feeds marked-up strings to the rich text parser and compares the resulting runs, each a piece of
 * decoded text with an optional colour, an optional size and a bold flag. Tags that parse vanish
 * into the style of the runs, and anything else must stay in the text. Colour values are also
 * checked on their own, and the last test covers the UTF-8 decoding that the expected runs rely
 * on.
 */
#include <gtest/gtest.h>

#include "engine/render/RichTextParser.h"
#include "engine/render/Utf8.h"

namespace eng {
namespace {

// Expected text passes through the same decoder that is tested at the end, so a decoding fault can
// show up in these tests as well.
RichRun MakeRun(const char* utf8, RichStyle style = {}) { return {Utf8::Decode(utf8), style}; }

// The fields are colour, size and bold in that order; an empty optional means that no tag set the
// value.
RichStyle Colored(Color c) { return {c, std::nullopt, false}; }

TEST(RichTextParser, ColourAndSizeTagsAsTheGameWritesThem) {
  EXPECT_EQ(RichTextParser::Parse("<color=#0000C8>12</color>日"),
            (std::vector<RichRun>{MakeRun("12", Colored({0, 0, 200, 255})), MakeRun("日")}));
  EXPECT_EQ(RichTextParser::Parse("<size=40>1582年6月</size>"),
            (std::vector<RichRun>{MakeRun("1582年6月", {std::nullopt, 40.0f, false})}));
}

TEST(RichTextParser, NestedTagsCombineAndUnwindInOrder) {
  const Color red{255, 0, 0, 255};
  const Color blue{0, 0, 255, 255};
  // Closing a tag goes back to the style before it and not to the default: "e" is red again after
  // the blue ends, and "f" loses the size but keeps red and bold.
  EXPECT_EQ(RichTextParser::Parse("<b>a<color=red>b<size=20>c<color=blue>d</color>e</size>f</color>g</b>h"),
            (std::vector<RichRun>{
                MakeRun("a", {std::nullopt, std::nullopt, true}),
                MakeRun("b", {red, std::nullopt, true}),
                MakeRun("c", {red, 20.0f, true}),
                MakeRun("d", {blue, 20.0f, true}),
                MakeRun("e", {red, 20.0f, true}),
                MakeRun("f", {red, std::nullopt, true}),
                MakeRun("g", {std::nullopt, std::nullopt, true}),
                MakeRun("h"),
            }));
}

TEST(RichTextParser, UnclosedTagStylesTheRest) {
  // The eight-digit form carries alpha in its last pair, here 0x44. A missing close tag is no
  // error, and the text before the tag stays unstyled.
  EXPECT_EQ(RichTextParser::Parse("x<color=#11223344>yz"),
            (std::vector<RichRun>{MakeRun("x"), MakeRun("yz", Colored({0x11, 0x22, 0x33, 0x44}))}));
}

TEST(RichTextParser, UnknownAndMalformedTagsStayVisible) {
  // Covers unknown names, bad colours, sizes out of range or not numeric, close tags with nothing
  // open, and stray angle brackets.
  const char* visible[] = {
      "<i>slanted</i>",
      "<color=nope>x",
      "<color=#12345>x",
      "<color=#GG0000>x",
      "<size=0>x",
      "<size=-3>x",
      "<size=abc>x",
      "<size=9999>x",
      "</b>x",
      "x</color>",
      "a < b > c",
      "a<",
      "<>",
      "<color>x",
      "<b >x",
  };
  // The whole string must come back as one unstyled run: a rejected tag neither disappears nor
  // splits the text around it.
  for (const char* text : visible)
    EXPECT_EQ(RichTextParser::Parse(text), (std::vector<RichRun>{MakeRun(text)})) << text;
}

TEST(RichTextParser, TextAroundABadTagKeepsTheStyleOfAGoodOne) {
  // The unknown tag is ordinary text inside the red run, so it doesn't end the run or disturb the
  // later close tag.
  EXPECT_EQ(RichTextParser::Parse("<color=red>a<u>b</color>c"),
            (std::vector<RichRun>{MakeRun("a<u>b", Colored({255, 0, 0, 255})), MakeRun("c")}));
  // The first bracket is literal, and parsing has to pick up again at the very next character to
  // find the real tag.
  EXPECT_EQ(RichTextParser::Parse("<<b>x</b>"),
            (std::vector<RichRun>{MakeRun("<"), MakeRun("x", {std::nullopt, std::nullopt, true})}));
}

TEST(RichTextParser, PlainModeKeepsTagsAsText) {
  EXPECT_EQ(RichTextParser::Parse("<b>x</b>", false), (std::vector<RichRun>{MakeRun("<b>x</b>")}));
  // Empty input gives no runs at all, not one run with empty text.
  EXPECT_TRUE(RichTextParser::Parse("").empty());
}

TEST(RichTextParser, ColourValues) {
  struct Case {
    const char* value;
    std::optional<Color> expected;
  };
  // Hex digits and names are accepted in either case. Hex needs the hash sign and six or eight
  // digits, so the four-digit value fails.
  const Case cases[] = {
      {"#FF8000", Color{255, 128, 0, 255}},
      {"#ff800080", Color{255, 128, 0, 128}},
      {"red", Color{255, 0, 0, 255}},
      {"Yellow", Color{255, 255, 0, 255}},
      {"lightblue", Color{173, 216, 230, 255}},
      {"grey", Color{128, 128, 128, 255}},
      {"\"white\"", std::nullopt},  // quotes are taken off by the tag, not here
      {"#FF80", std::nullopt},
      {"FF8000", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RichTextParser::ParseColor(c.value), c.expected) << c.value;
  // Through the tag the same quoted form works, because the quotes are gone before the value is
  // looked up.
  EXPECT_EQ(RichTextParser::Parse("<color=\"red\">x"),
            (std::vector<RichRun>{MakeRun("x", Colored({255, 0, 0, 255}))}));
}

TEST(Utf8, BrokenBytesBecomeReplacementCharacters) {
  // The three-byte character is cut short, and each of its two bytes gives its own replacement, so
  // nothing is silently dropped.
  EXPECT_EQ(Utf8::Decode("a\xE3\x81"), (std::u32string{U'a', Utf8::kReplacement, Utf8::kReplacement}));
  // An overlong encoding of the slash; it must not decode to that character.
  EXPECT_EQ(Utf8::Decode("\xC0\xAF"), (std::u32string{Utf8::kReplacement, Utf8::kReplacement}));
  EXPECT_EQ(Utf8::Decode("城\xF0\x9F\x8F\xAF"), (std::u32string{U'城', U'\U0001F3EF'}));
  // The expected literal is split because a hex escape takes every hex digit that follows, so an
  // "a" right after it would join the escape.
  EXPECT_EQ(Utf8::Encode(U"城\U0001F3EFa"),
            "城\xF0\x9F\x8F\xAF"
            "a");
}

}  // namespace
}  // namespace eng
