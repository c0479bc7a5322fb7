// The browser build's own AES-256-CBC against OpenSSL's, byte for byte: a save
// written on one build must open on the other.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Aes256Cbc.h"

namespace {

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string OpenSslEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      &EVP_CIPHER_CTX_free);
  std::string out(plain.size() + 16, '\0');
  int written = 0, tail = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  EXPECT_EQ(EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv)), 1);
  EXPECT_EQ(EVP_EncryptUpdate(ctx.get(), o, &written, Bytes(plain), static_cast<int>(plain.size())), 1);
  EXPECT_EQ(EVP_EncryptFinal_ex(ctx.get(), o + written, &tail), 1);
  out.resize(static_cast<size_t>(written + tail));
  return out;
}

// Bytes that cover every value, the high ones included (Japanese UTF-8 is all high bytes).
std::string Pattern(size_t length, uint32_t seed) {
  std::string s(length, '\0');
  for (char& c : s) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return s;
}

std::string FromHex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

TEST(Aes256Cbc, MatchesTheStandardsTestVector) {
  // The first block of the CBC-AES256 example of NIST SP 800-38A (F.2.5).
  const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
  const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  const std::string cipher = eng::Aes256Cbc::Encrypt(plain, key, iv);
  ASSERT_EQ(cipher.size(), 32u);  // the block and a whole block of padding
  EXPECT_EQ(cipher.substr(0, 16), FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
}

TEST(Aes256Cbc, EncryptsAndDecryptsAsOpenSslDoesAtEveryLengthAroundTheBlocks) {
  for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 4096u, 4111u}) {
    SCOPED_TRACE(length);
    const std::string key = Pattern(32, static_cast<uint32_t>(length) + 1);
    const std::string iv = Pattern(16, static_cast<uint32_t>(length) + 2);
    const std::string plain = Pattern(length, static_cast<uint32_t>(length) + 3);
    const std::string ours = eng::Aes256Cbc::Encrypt(plain, key, iv);
    const std::string theirs = OpenSslEncrypt(plain, key, iv);
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(eng::Aes256Cbc::Decrypt(theirs, key, iv), plain);
  }
}

TEST(Aes256Cbc, RefusesTextThatIsNotWholeBlocksOrDoesNotUnpad) {
  const std::string key = Pattern(32, 7), iv = Pattern(16, 8);
  const std::string cipher = OpenSslEncrypt("天下布武", key, iv);
  EXPECT_FALSE(eng::Aes256Cbc::Decrypt("", key, iv));
  EXPECT_FALSE(eng::Aes256Cbc::Decrypt(cipher.substr(0, 15), key, iv));
  EXPECT_FALSE(eng::Aes256Cbc::Decrypt(cipher, Pattern(32, 9), iv));  // another key: bad padding
}

}  // namespace
