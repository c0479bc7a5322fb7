// Reading network answers: deep or huge documents are refused without recursing or
// growing past their bounds, and unreadable text is logged as a short excerpt.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/BoundedJson.h"

namespace {

using json = nlohmann::json;

// Two levels of "[" and "]" give [[]]. With the opener {"a": the innermost name has no value, so
// that text is not valid JSON at its centre: a case built on it gets the depth reason only if
// reading stops at the depth limit, before the centre is reached.
std::string Nested(size_t depth, const std::string& open, const std::string& close) {
  std::string text;
  text.reserve(depth * (open.size() + close.size()));
  for (size_t i = 0; i < depth; ++i) text += open;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// A comma goes before each element but the first: a count of 2 gives [{},{}], and 0 gives [].
std::string EmptyObjects(size_t count) {
  std::string text = "[";
  for (size_t i = 0; i < count; ++i) text += i ? ",{}" : "{}";
  return text + "]";
}

TEST(BoundedJson, ReadsWhatFitsTheBoundsAsTheFullParserDoes) {
  const std::string text =
      R"({"results":[{"Name":"<b>太郎</b>","Score":5000,"ok":true,"x":null,"f":1.5}],"count":-2})";
  const auto read = eng::ParseBoundedJson(text, {.maxDepth = 3, .maxValues = 20});
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, json::parse(text));
  // Exactly the bounds: three levels, and every value, name and container counted once.
  EXPECT_TRUE(eng::ParseBoundedJson(R"([[{"a":1}]])", {.maxDepth = 3, .maxValues = 5}));
}

TEST(BoundedJson, RefusesWhatGoesPastTheBoundsOrIsNotJson) {
  struct Case {
    const char* what;
    std::string text;
    eng::JsonBounds bounds;
    const char* why;
  };
  // Empty bounds take the defaults, whose depth limit shows in the expected text as 16. In
  // [[{"a":1}]] two arrays, an object, a name and a number make five, so a limit of 4 is passed
  // only by the last of them.
  const Case cases[] = {
      {"arrays 100,000 deep", Nested(100000, "[", "]"), {}, "nested deeper than 16"},
      {"objects 1,000,000 deep", Nested(1000000, "{\"a\":", "}"), {}, "nested deeper than 16"},
      {"one level too deep", R"([[{"a":1}]])", {.maxDepth = 2, .maxValues = 100}, "nested deeper than 2"},
      {"a flood of empty objects",
       EmptyObjects(200000),
       {.maxDepth = 4, .maxValues = 1000},
       "more than 1000"},
      {"one value too many", R"([[{"a":1}]])", {.maxDepth = 3, .maxValues = 4}, "more than 4"},
      {"cut short", R"({"results":[1,2)", {}, "parse error"},
      {"plain text", "forReview: yes", {}, "parse error"},
      {"empty", "", {}, "parse error"},
      {"bytes that are not UTF-8", "[\"\xff\xfe\"]", {}, "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(eng::ParseBoundedJson(c.text, c.bounds, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    // The largest input here is 6,000,000 bytes, so this fails if the reason carries the document
    // along.
    EXPECT_LE(why.size(), 2 * eng::kExcerptBytes);
  }
}

TEST(BoundedJson, AnExcerptOfTextIsShortOneLineAndCutOnACharacter) {
  struct Case {
    std::string text;
    size_t maxBytes;
    std::string excerpt;
  };
  // Each of these Japanese characters takes 3 bytes. A limit of 4 falls inside the second one,
  // which is kept whole, so 6 bytes are shown; the count in brackets is the full length.
  const Case cases[] = {
      {"short", 200, "short"},
      {"line\nbreak\ttab\x7f", 200, "line\\x0abreak\\x09tab\\x7f"},
      {"bad \xff\xc3 bytes", 200, "bad \\xff\\xc3 bytes"},
      {"名前名前", 4, "名前… (12 bytes)"},  // never half a character
      {std::string(1000, 'x'), 10, "xxxxxxxxxx… (1000 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::Excerpt(c.text, c.maxBytes), c.excerpt);
}

TEST(BoundedJson, AnExcerptOfAValueWritesOnlyAsMuchAsItShows) {
  EXPECT_EQ(eng::ExcerptJson(json::parse(R"({"a":[1,"b",null]})")), R"({"a":[1,"b",null]})");

  // A value deeper than any answer is read (built here by the unbounded parser)
  // comes out short, and without walking it all.
  const json deep = json::parse(Nested(100000, "[", "]"));
  EXPECT_EQ(eng::ExcerptJson(deep), "[[[[[[…]]]]]]");
  const json wide = json::parse(EmptyObjects(100000));
  // The result may run a little past the 50 asked for, hence the looser 60 below.
  const std::string excerpt = eng::ExcerptJson(wide, 50);
  EXPECT_LE(excerpt.size(), 60u);
  EXPECT_EQ(excerpt.rfind("[{},{},", 0), 0u);
  // The 5000 is the length of the name alone, so a long string inside a value is cut by itself.
  const std::string longName = eng::ExcerptJson(json{{"Name", std::string(5000, 'n')}}, 30);
  EXPECT_LE(longName.size(), 60u);
  EXPECT_NE(longName.find("(5000 bytes)"), std::string::npos);
}

}  // namespace
