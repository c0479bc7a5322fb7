#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks): the text form
// of the save file and of the master-data resources.
#include <optional>
#include <string>
#include <string_view>

class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Strict: the length must be a multiple of 4, only alphabet characters, at most
  // two "=" and only at the end. Anything else is not Base64 and yields nothing.
  static std::optional<std::string> Decode(std::string_view text);
};
