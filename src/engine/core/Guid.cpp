/*
 * Makes random identifiers and secrets as lower-case hex text. NewText draws from
 * std::random_device and sets the fixed GUID bits, while NewSecretHex uses StrongRandomBytes and
 * reports failure as an empty string.
 */
#include "engine/core/Guid.h"

#ifdef __EMSCRIPTEN__
#include <unistd.h>  // getentropy: the browser's crypto.getRandomValues
#else
#include <openssl/rand.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace eng {
namespace {

// Bytes fit for a secret: OpenSSL's, or in the browser (no OpenSSL) its own.
bool StrongRandomBytes(unsigned char* out, int count) {
#ifdef __EMSCRIPTEN__
  // getentropy accepts at most 256 bytes a call, so 600 bytes are fetched as 256, 256 and 88.
  for (int done = 0; done < count; done += 256)
    if (getentropy(out + done, static_cast<size_t>(std::min(256, count - done))) != 0) return false;
  return true;
#else
  return RAND_bytes(out, count) == 1;
#endif
}

}  // namespace

std::string Guid::NewText() {
  static std::random_device entropy;
  std::array<uint8_t, 16> bytes{};
  // Four 32-bit draws fill the 16 bytes.
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const uint32_t word = entropy();
    for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

// The text is twice as long as the byte count: 16 bytes give 32 digits.
std::string Guid::NewSecretHex(int bytes) {
  std::vector<unsigned char> secret(static_cast<size_t>(bytes));
  if (bytes <= 0 || !StrongRandomBytes(secret.data(), bytes)) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : secret) {
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
  }
  return text;
}

}  // namespace eng
