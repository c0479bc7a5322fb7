/*
 * Scans the text once for '<...>' pairs and feeds plain stretches and tags, in order, to a
 * RunBuilder. The builder keeps a stack of colours, a stack of sizes and a bold counter, and text
 * takes the style that is current when it is added. Text in front of a tag must therefore be added
 * before the tag is applied. A tag that ApplyTag refuses changes none of this state and goes back
 * into the text.
 */
#include "engine/render/RichTextParser.h"

#include <cstdlib>
#include <utility>

#include "engine/render/Utf8.h"

namespace eng {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

// The colour names rich text commonly accepts.
constexpr NamedColor kNamedColors[] = {
    {"aqua", {0, 255, 255, 255}},    {"black", {0, 0, 0, 255}},           {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},   {"cyan", {0, 255, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"green", {0, 128, 0, 255}},         {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}}, {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},   {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},       {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two characters without checking the length, so the caller must pass at least two. "7f"
// gives 7 * 16 + 15 = 127.
std::optional<uint8_t> HexByte(std::string_view two) {
  const int hi = HexDigit(two[0]);
  const int lo = HexDigit(two[1]);
  if (hi < 0 || lo < 0) return std::nullopt;
  return static_cast<uint8_t>(hi * 16 + lo);
}

// Folds ASCII letters only, whatever the locale; other bytes pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// A positive decimal number ("40", "12.5") within the honoured range.
std::optional<float> ParseSize(std::string_view value) {
  // The empty check also guards front() and back() further down.
  if (value.empty() || value.size() > 12) return std::nullopt;
  bool dot = false;
  // Only digits and one dot get through, so signs, exponents and words such as "inf" never reach
  // strtof.
  for (char c : value) {
    if (c == '.' && !dot) {
      dot = true;
    } else if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  if (value.front() == '.' || value.back() == '.') return std::nullopt;
  // A string_view need not end in a null character, which strtof relies on, hence the copy.
  const float size = std::strtof(std::string(value).c_str(), nullptr);
  // "0" and "0.0" pass the character check and are refused here; 500 is accepted and 500.5 is not.
  if (size <= 0 || size > RichTextParser::kMaxSize) return std::nullopt;
  return size;
}

std::string_view Unquote(std::string_view value) {
  // The length check keeps a single quote mark from counting as both the opening and the closing
  // one.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

// Builds the runs while tags push and pop style.
class RunBuilder {
 public:
  // Appends to the last run when the style has not changed, so "a<b></b>b" becomes one run "ab".
  // Empty stretches, as between two adjacent tags, make no run.
  void AddText(std::string_view utf8) {
    if (utf8.empty()) return;
    const std::u32string cps = Utf8::Decode(utf8);
    const RichStyle style = Current();
    if (!runs_.empty() && runs_.back().style == style) {
      runs_.back().text += cps;
    } else {
      runs_.push_back({cps, style});
    }
  }

  // Applies the tag written between '<' and '>'; false when it is not a tag we honour.
  bool ApplyTag(std::string_view tag) {
    // Tag names match exactly, so "<B>" stays text, while colour names ignore case.
    if (tag == "b") {
      ++boldDepth_;
      return true;
    }
    // Each closing tag pops only its own kind, so tags may overlap: in "<b><color=red></b>x" the x
    // is red and not bold.
    if (tag == "/b") return Pop(boldDepth_);
    if (tag == "/color") return PopStack(colors_);
    if (tag == "/size") return PopStack(sizes_);
    const size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = tag.substr(0, eq);
    const std::string_view value = Unquote(tag.substr(eq + 1));
    if (name == "color") {
      // The value is parsed before anything is pushed, so a malformed tag leaves the stack as it
      // was.
      const auto color = RichTextParser::ParseColor(value);
      if (!color) return false;
      colors_.push_back(*color);
      return true;
    }
    if (name == "size") {
      const auto size = ParseSize(value);
      if (!size) return false;
      sizes_.push_back(*size);
      return true;
    }
    return false;
  }

  std::vector<RichRun> Take() { return std::move(runs_); }

 private:
  // Colour and size stay unset when no such tag is open, which leaves the choice to the text
  // component.
  RichStyle Current() const {
    RichStyle style;
    if (!colors_.empty()) style.color = colors_.back();
    if (!sizes_.empty()) style.size = sizes_.back();
    style.bold = boldDepth_ > 0;
    return style;
  }
  static bool Pop(int& depth) {
    if (depth == 0) return false;
    --depth;
    return true;
  }
  template <class T>
  static bool PopStack(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  std::vector<RichRun> runs_;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  int boldDepth_ = 0;
};

}  // namespace

std::optional<Color> RichTextParser::ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    // Also ensures that HexByte below gets two characters each time.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    Color c;
    uint8_t* channels[] = {&c.r, &c.g, &c.b, &c.a};
    // Six digits fill red, green and blue and leave alpha at Color's default; eight digits fill
    // all four channels.
    for (size_t i = 0; i * 2 < hex.size(); ++i) {
      const auto byte = HexByte(hex.substr(i * 2, 2));
      if (!byte) return std::nullopt;
      *channels[i] = *byte;
    }
    return c;
  }
  for (const auto& named : kNamedColors)
    if (EqualsIgnoreCase(named.name, value)) return named.color;
  return std::nullopt;
}

std::vector<RichRun> RichTextParser::Parse(std::string_view utf8, bool richText) {
  RunBuilder builder;
  if (!richText) {
    builder.AddText(utf8);
    return builder.Take();
  }
  size_t textStart = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    if (utf8[i] != '<') {
      ++i;
      continue;
    }
    // Stops at whichever bracket comes first, so in "1 < 2 <b>" the first '<' meets another '<'
    // and is text, and the second one opens the tag.
    const size_t close = utf8.find_first_of("<>", i + 1);
    if (close == std::string_view::npos || utf8[close] != '>') {
      ++i;  // a lone '<' is text
      continue;
    }
    const std::string_view tag = utf8.substr(i + 1, close - i - 1);
    // Added under the old style, before the tag can change it. When the tag is refused, the text
    // that follows has the same style and joins this run again.
    builder.AddText(utf8.substr(textStart, i - textStart));
    if (builder.ApplyTag(tag)) {
      textStart = close + 1;
      i = close + 1;
    } else {
      textStart = i;  // keep the unknown tag as text
      ++i;
    }
  }
  // When the text ends with a tag, textStart equals the size and substr gives an empty view, which
  // adds nothing.
  builder.AddText(utf8.substr(textStart));
  return builder.Take();
}

}  // namespace eng
