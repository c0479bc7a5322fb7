#pragma once
// AES-256 in CBC mode with PKCS#7 padding, written out for the browser build,
// which has no OpenSSL. The desktop build keeps OpenSSL; a test holds the two to
// the same bytes, so a save written by one opens in the other.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Aes256Cbc {
 public:
  // `key` is 32 bytes and `iv` 16; the caller checks. The result is whole blocks.
  static std::string Encrypt(std::string_view plain, std::string_view key, std::string_view iv);
  // Nothing when the text is not whole blocks or its padding is wrong (a wrong key).
  static std::optional<std::string> Decrypt(std::string_view cipher, std::string_view key,
                                            std::string_view iv);
};

}  // namespace eng
