#include <gtest/gtest.h>

#include <string>

#include "engine/render/LineBreaker.h"
#include "engine/render/Utf8.h"

namespace eng {
namespace {

// Wide characters are 2 units, everything else 1, so widths read off the text.
std::string Wrap(const std::string& utf8, float maxWidth, LineBreaker::Mode mode) {
  const std::u32string text = Utf8::Decode(utf8);
  const auto advance = [&](size_t i) { return LineBreaker::IsWide(text[i]) ? 2.0f : 1.0f; };
  std::string joined;
  bool first = true;
  for (const LineRange& line : LineBreaker::Break(text, advance, maxWidth, mode)) {
    if (!first) joined += '|';
    first = false;
    joined += Utf8::Encode(std::u32string_view(text).substr(line.begin, line.end - line.begin));
  }
  return joined;
}

struct BreakCase {
  const char* text;
  float width;
  const char* japanese;  // lines joined by '|'
  const char* plain;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.text << " at width " << c.width; }

class LineBreakRules : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakRules, BreaksLikeThis) {
  const BreakCase& c = GetParam();
  EXPECT_EQ(Wrap(c.text, c.width, LineBreaker::Mode::Japanese), c.japanese) << c.text;
  EXPECT_EQ(Wrap(c.text, c.width, LineBreaker::Mode::Plain), c.plain) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineBreakRules,
    ::testing::Values(
        // Kana break anywhere.
        BreakCase{"あいうえお", 6, "あいう|えお", "あいう|えお"},
        // A stop never starts a line: the break moves one character back.
        BreakCase{"あいう。えお", 6, "あい|う。え|お", "あいう|。えお"},
        BreakCase{"あいう、えお", 6, "あい|う、え|お", "あいう|、えお"},
        // Small kana and the prolonged-sound mark stay with the character before.
        BreakCase{"あいうっと", 6, "あい|うっと", "あいう|っと"},
        BreakCase{"あいうャと", 6, "あい|うャと", "あいう|ャと"},
        BreakCase{"すごい！", 6, "すご|い！", "すごい|！"}, BreakCase{"そうか…", 6, "そう|か…", "そうか|…"},
        // Closing bracket pulls its last character down with it.
        BreakCase{"「あいう」です", 8, "「あい|う」です", "「あいう|」です"},
        // Opening bracket never ends a line: it moves down to what it opens.
        BreakCase{"あいう「え」", 8, "あいう|「え」", "あいう「|え」"},
        BreakCase{"あいう『え』", 8, "あいう|『え』", "あいう『|え』"},
        // When moving back would empty the line, the mark hangs past the edge.
        BreakCase{"コーヒー", 2, "コー|ヒー", "コ|ー|ヒ|ー"}, BreakCase{"あ。い", 2, "あ。|い", "あ|。|い"},
        // Latin words stay whole; spaces at a break are dropped.
        BreakCase{"hello world foo", 11, "hello world|foo", "hello world|foo"},
        BreakCase{"hello world foo", 8, "hello|world|foo", "hello|world|foo"},
        BreakCase{"ab   cd", 3, "ab|cd", "ab|cd"}, BreakCase{"日本Tokyo", 5, "日本|Tokyo", "日本|Tokyo"},
        BreakCase{"Tokyoへ行く", 7, "Tokyoへ|行く", "Tokyoへ|行く"},
        // A word wider than the line has to be split.
        BreakCase{"abcdefghij", 4, "abcd|efgh|ij", "abcd|efgh|ij"},
        // Own line breaks always count, empty lines included; no width: no wrapping.
        BreakCase{"あい\nう", 100, "あい|う", "あい|う"}, BreakCase{"a\n\nb", 100, "a||b", "a||b"},
        BreakCase{"あいうえおかきくけこ", 0, "あいうえおかきくけこ", "あいうえおかきくけこ"}));

TEST(LineBreaker, EveryCodePointIsOnALineOrIsABreakSpace) {
  const std::u32string text = Utf8::Decode("「今日は」、Tokyo へ行きました。 Hello!? そうですか…");
  const auto advance = [&](size_t i) { return LineBreaker::IsWide(text[i]) ? 2.0f : 1.0f; };
  for (float width : {2.0f, 3.0f, 5.0f, 7.0f, 11.0f}) {
    size_t expectedBegin = 0;
    for (const LineRange& line : LineBreaker::Break(text, advance, width, LineBreaker::Mode::Japanese)) {
      for (size_t i = expectedBegin; i < line.begin; ++i) EXPECT_TRUE(LineBreaker::IsSpace(text[i])) << width;
      ASSERT_LE(line.begin, line.end);
      expectedBegin = line.end;
    }
    for (size_t i = expectedBegin; i < text.size(); ++i) EXPECT_TRUE(LineBreaker::IsSpace(text[i])) << width;
  }
}

}  // namespace
}  // namespace eng
