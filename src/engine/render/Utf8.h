#pragma once
// UTF-8 <-> code points. Broken byte sequences decode to U+FFFD so bad text
// still shows (as a replacement box) instead of vanishing or crashing.
#include <string>
#include <string_view>

namespace eng {

class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  static std::u32string Decode(std::string_view utf8);
  static std::string Encode(std::u32string_view codePoints);
  static void Append(std::string& out, char32_t codePoint);
};

}  // namespace eng
