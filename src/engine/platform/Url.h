#pragma once
// Web addresses.
#include <string>
#include <string_view>

namespace eng {

class Url {
 public:
  // A query value: UTF-8 bytes percent-encoded (upper-case hex) except letters,
  // digits and "-_.~"; a space becomes "+". "織田 信長&#" -> "%E7%B9%94%E7%94%B0+%E4%BF%A1%E9%95%B7%26%23".
  static std::string EscapeQueryValue(std::string_view text);
};

}  // namespace eng
