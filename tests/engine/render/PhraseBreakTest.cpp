// Japanese lines break between phrases, as the game's own sentences show: a phrase
// moves down whole, the kinsoku rules still hold, and a phrase wider than the line
// still breaks at a character.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/LineBreaker.h"
#include "engine/render/PhraseModel.h"
#include "engine/render/Utf8.h"

namespace eng {
namespace {

// Wide characters are 2 units, everything else 1, so widths read off the text.
std::vector<std::u32string> Lines(const std::u32string& text, float maxWidth, LineBreaker::Mode mode) {
  const auto advance = [&](size_t i) { return LineBreaker::IsWide(text[i]) ? 2.0f : 1.0f; };
  std::vector<std::u32string> lines;
  for (const LineRange& line : LineBreaker::Break(text, advance, maxWidth, mode))
    lines.push_back(text.substr(line.begin, line.end - line.begin));
  return lines;
}

std::string Wrap(const std::string& utf8, float maxWidth, LineBreaker::Mode mode) {
  std::string joined;
  for (const std::u32string& line : Lines(Utf8::Decode(utf8), maxWidth, mode))
    joined += (joined.empty() ? "" : "|") + Utf8::Encode(line);
  return joined;
}

struct SentenceCase {
  const char* text;
  float width;
  const char* phrases;     // lines joined by '|'
  const char* characters;  // the same with kinsoku rules alone, as the game broke it before
};

void PrintTo(const SentenceCase& c, std::ostream* os) { *os << c.text << " at width " << c.width; }

class GameSentences : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(GameSentences, BreakBetweenPhrases) {
  const SentenceCase& c = GetParam();
  EXPECT_EQ(Wrap(c.text, c.width, LineBreaker::Mode::Phrases), c.phrases);
  EXPECT_EQ(Wrap(c.text, c.width, LineBreaker::Mode::Japanese), c.characters);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameSentences,
    ::testing::Values(
        // Help page 102 and the game-over tip: the sentence end moves down whole.
        SentenceCase{"お米が無くなるとゲームオーバーなのです。", 34,
                     "お米が無くなると|ゲームオーバーなのです。",
                     "お米が無くなるとゲームオーバーなの|です。"},
        SentenceCase{"お米が無くなるとゲームオーバーなのです。", 24,
                     "お米が無くなると|ゲームオーバーなのです。",
                     "お米が無くなるとゲーム|オーバーなのです。"},
        // Help page 103: "1日" stays together, so does "5つに".
        SentenceCase{"統一したときに残ったお米は、5つにつき1日、日数を縮めてくれます。", 38,
                     "統一したときに残ったお米は、5つに|つき1日、日数を縮めてくれます。",
                     "統一したときに残ったお米は、5つにつき1|日、日数を縮めてくれます。"},
        SentenceCase{"統一したときに残ったお米は、5つにつき1日、日数を縮めてくれます。", 16,
                     "統一したときに|残ったお米は、|5つにつき1日、|日数を|縮めてくれます。",
                     "統一したときに|残ったお米は、5|つにつき1日、日|数を縮めてくれま|す。"},
        // The offering question's hint and the start prompt.
        SentenceCase{"手詰まりのときは思い切ってやり直すのも手です。", 30,
                     "手詰まりのときは|思い切ってやり直すのも手です。",
                     "手詰まりのときは思い切ってやり|直すのも手です。"},
        SentenceCase{"開始する城を選んでください。", 20, "開始する城を|選んでください。",
                     "開始する城を選んでく|ださい。"},
        // Help page 300: a number stays with its counter word.
        SentenceCase{"出陣できるのは、1回の城攻めにつき1人1回まで。", 20,
                     "出陣できるのは、|1回の城攻めに|つき1人1回まで。",
                     "出陣できるのは、1回|の城攻めにつき1人1回|まで。"},
        // The hint balloons: 「ほど」 stays with the word it follows (the model alone
        // breaks before it: 「多い|ほど」, 「開錠する|ほど」).
        SentenceCase{"★の数は武将のランクを表し、多いほど大きい目が出る確率が上昇します。", 32,
                     "★の数は武将のランクを表し、|多いほど大きい目が出る確率が|上昇します。",
                     "★の数は武将のランクを表し、多い|ほど大きい目が出る確率が上昇しま|す。"},
        SentenceCase{"お米はプレイするほど、武将を開錠するほど増えますよん。", 36,
                     "お米はプレイするほど、武将を|開錠するほど増えますよん。",
                     "お米はプレイするほど、武将を開錠する|ほど増えますよん。"},
        // A phrase wider than the line breaks at a character, kinsoku still kept.
        SentenceCase{"ゲームオーバーなのです。", 10, "ゲームオー|バーなので|す。",
                     "ゲームオー|バーなので|す。"}));

// Every help page at many widths: no line starts with a closing mark or ends with
// an opening one.
TEST(PhraseBreak, KinsokuHoldsOverEveryHelpPage) {
  std::ifstream file(std::filesystem::path(TOMOKAZE_SOURCE_DIR) / "content" / "HelpData.json");
  ASSERT_TRUE(file) << "content/HelpData.json";
  std::stringstream text;
  text << file.rdbuf();
  const auto help = nlohmann::json::parse(text.str());
  int pages = 0;
  for (const auto& page : help.at("Items")) {
    ++pages;
    const std::u32string body = Utf8::Decode(page.at("Description").get<std::string>());
    for (float width = 12; width <= 48; width += 3) {
      const auto lines = Lines(body, width, LineBreaker::Mode::Phrases);
      for (size_t n = 0; n < lines.size(); ++n) {
        const std::u32string& line = lines[n];
        if (line.empty()) continue;
        const std::string where = "page " + std::to_string(page.at("Id").get<int>()) + " at width " +
                                  std::to_string(width) + ", line " + Utf8::Encode(line);
        if (n > 0) {
          EXPECT_FALSE(LineBreaker::IsNoLineStart(line.front())) << where;
        }
        if (n + 1 < lines.size()) {
          EXPECT_FALSE(LineBreaker::IsNoLineEnd(line.back())) << where;
        }
      }
    }
  }
  EXPECT_GT(pages, 20);
}

// Any mix of kana, kanji, marks, Latin words, spaces and line ends at any width:
// the lines come in order and keep every character but the spaces at a wrap.
TEST(PhraseBreak, AnyTextAtAnyWidthKeepsEveryCharacter) {
  const std::u32string alphabet = U"あいうのをにはがですっゃー。、「」！？城攻め日数米1234ab ABC\n";
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 300; ++round) {
    std::u32string text;
    const size_t length = next() % 80;
    for (size_t i = 0; i < length; ++i) text += alphabet[next() % alphabet.size()];
    const float width = static_cast<float>(1 + next() % 30);
    const auto advance = [&](size_t i) { return LineBreaker::IsWide(text[i]) ? 2.0f : 1.0f; };
    const auto lines = LineBreaker::Break(text, advance, width, LineBreaker::Mode::Phrases);
    const std::string where = Utf8::Encode(text) + " at width " + std::to_string(width);
    size_t at = 0;
    for (const LineRange& line : lines) {
      ASSERT_LE(line.begin, line.end) << where;
      ASSERT_LE(line.end, text.size()) << where;
      for (; at < line.begin; ++at)
        ASSERT_TRUE(text[at] == U' ' || text[at] == U'\n') << where << ": lost character " << at;
      at = line.end;
    }
    for (; at < text.size(); ++at) ASSERT_TRUE(text[at] == U' ' || text[at] == U'\n') << where;
  }
}

TEST(PhraseModel, ShippedModelIsRead) {
  const PhraseModel& model = PhraseModel::Japanese();
  ASSERT_FALSE(model.Empty());
  const std::u32string text = U"お米が無くなると";
  EXPECT_TRUE(model.IsBoundary(text, 3));   // お米が|無くなると
  EXPECT_FALSE(model.IsBoundary(text, 1));  // お|米
  EXPECT_FALSE(model.IsBoundary(text, 0));
  EXPECT_FALSE(model.IsBoundary(text, text.size()));
}

// A boundary scores the weights of the characters around it against half of all
// the model's weights.
TEST(PhraseModel, ScoresTheFeaturesAroundABoundary) {
  // Total 100: a boundary needs more than 50.
  const PhraseModel model = PhraseModel::FromJson(
      R"({"version": "test", "UW3": {"は": 60}, "UW4": {"を": 30}, "BW2": {"はを": -50}, "TW4": {"ねこだ": 60}})");
  ASSERT_FALSE(model.Empty());
  EXPECT_TRUE(model.IsBoundary(U"あはい", 2));    // UW3 は: 60
  EXPECT_FALSE(model.IsBoundary(U"あをい", 1));   // UW4 を: 30
  EXPECT_FALSE(model.IsBoundary(U"はを", 1));     // 60 + 30 - 50
  EXPECT_TRUE(model.IsBoundary(U"あねこだ", 1));  // TW4: three characters from the boundary
  EXPECT_FALSE(model.IsBoundary(U"あねこ", 1));   // its window runs past the end: absent
  EXPECT_FALSE(model.IsBoundary(U"あいう", 1));
}

TEST(PhraseModel, UnreadableModelBreaksNowhereAndSaysWhy) {
  const char* const bad[] = {"not json", "[1, 2]", R"({"UW1": 3})", R"({"UW1": {"ab": 3}})",
                             R"({"BW1": {"ab": 1.5}})"};
  for (const char* json : bad) {
    std::string error;
    const PhraseModel model = PhraseModel::FromJson(json, &error);
    EXPECT_TRUE(model.Empty()) << json;
    EXPECT_FALSE(error.empty()) << json;
    EXPECT_FALSE(model.IsBoundary(U"お米が無くなると", 3)) << json;
  }
}

}  // namespace
}  // namespace eng
