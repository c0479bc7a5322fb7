/*
 * Encrypts by running CbcEncrypt and then Base64, and decrypts by undoing the two in reverse
 * order; a failure at either stage ends the call. The CBC step has two builds behind the same two
 * function names, so the public methods are the same on both. Keys come from settings, and the
 * overloads without a key argument read them once and keep them.
 */
#include "lib/Crypt.h"

#ifdef __EMSCRIPTEN__
#include "engine/core/Aes256Cbc.h"
#else
#include <openssl/evp.h>

#include <memory>
#endif

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "lib/Base64.h"

namespace {

#ifdef __EMSCRIPTEN__
// The browser build has no OpenSSL: the engine's own AES, which a test holds to
// OpenSSL's bytes.
std::optional<std::string> CbcEncrypt(std::string_view text, const Crypt::Key& key) {
  return eng::Aes256Cbc::Encrypt(text, key.key, key.iv);
}

std::optional<std::string> CbcDecrypt(std::string_view cipher, const Crypt::Key& key) {
  return eng::Aes256Cbc::Decrypt(cipher, key.key, key.iv);
}
#else
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::optional<std::string> CbcEncrypt(std::string_view text, const Crypt::Key& key) {
  // Padding adds 1 to 16 bytes, so 16 spare bytes are enough: 5 bytes of text become 16, and 16
  // become 32. The resize below cuts the unused rest.
  std::string cipher(text.size() + 16, '\0');
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int written = 0, tail = 0;
  auto* out = reinterpret_cast<unsigned char*>(cipher.data());
  // OpenSSL takes the key and vector as bare pointers and reads 32 and 16 bytes from them, so
  // callers must have checked Key::IsValid() first.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key.key), Bytes(key.iv)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out, &written, Bytes(text), static_cast<int>(text.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out + written, &tail) != 1)
    return std::nullopt;
  cipher.resize(static_cast<size_t>(written + tail));
  return cipher;
}

// Nothing when the text does not unpad with this key.
std::optional<std::string> CbcDecrypt(std::string_view cipher, const Crypt::Key& key) {
  // The plaintext is always shorter than the ciphertext. For 32 bytes, the update writes 16 and
  // holds back the last block, and the final step adds 0 to 15 once the padding is removed.
  std::string plain(cipher.size(), '\0');
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int written = 0, tail = 0;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key.key), Bytes(key.iv)) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out, &written, Bytes(cipher), static_cast<int>(cipher.size())) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), out + written, &tail) != 1)
    return std::nullopt;
  plain.resize(static_cast<size_t>(written + tail));
  return plain;
}
#endif

// The texts are never stored whole: each is a piece of a stored text joined with itself.
std::string PieceOfDoubled(std::string_view stored, size_t pos, size_t length) {
  // Doubling lets a piece run past the end of the stored text and be longer than it. GetCodeA has
  // 29 characters stored: starting at 11 it takes the last 18, then the first 14 of the second
  // copy, giving 32.
  std::string doubled(stored);
  doubled += stored;
  return doubled.substr(pos, length);
}

// A key pair from two settings; a value of the wrong length is a configuration
// mistake that is named in the log, and the default is used instead.
Crypt::Key KeyFromSettings(const char* keySetting, const char* ivSetting) {
  Crypt::Key key{eng::Settings::Get(keySetting, Crypt::GetCodeA()),
                 eng::Settings::Get(ivSetting, Crypt::GetCodeB())};
  // Key and vector are checked separately, so one value of the wrong length does not discard the
  // other. Sizes count bytes, so a non-ASCII character counts more than once.
  if (key.key.size() != 32) {
    eng::Log::Error(std::string("setting ") + keySetting + " must be 32 characters; using the default");
    key.key = Crypt::GetCodeA();
  }
  if (key.iv.size() != 16) {
    eng::Log::Error(std::string("setting ") + ivSetting + " must be 16 characters; using the default");
    key.iv = Crypt::GetCodeB();
  }
  return key;
}

void SetWhy(std::string* why, const char* text) {
  if (why) *why = text;
}

}  // namespace

std::string Crypt::GetCodeA() { return PieceOfDoubled("kaze-no-tomo/1560:owari>kyoto", 11, 32); }

std::string Crypt::GetCodeB() { return PieceOfDoubled("umi+yama@kawa", 6, 16); }

Crypt::Key Crypt::SaveKey() { return KeyFromSettings("save_key", "save_iv"); }

Crypt::Key Crypt::DataKey() { return KeyFromSettings("data_key", "data_iv"); }

std::string Crypt::Encrypt(std::string_view text) {
  // Read on the first call and kept for the life of the program, so the settings must be loaded
  // before then; later changes to them have no effect here.
  static const Key key = SaveKey();
  return Encrypt(text, key);
}

std::optional<std::string> Crypt::Decrypt(std::string_view cryptText, std::string* why) {
  static const Key key = SaveKey();
  return Decrypt(cryptText, key, why);
}

// An empty result means failure. Even empty text encrypts to one block of padding, which is 16
// bytes or 24 Base64 characters.
std::string Crypt::Encrypt(std::string_view text, const Key& key) {
  if (!key.IsValid()) {
    eng::Log::Error("Crypt: key must be 32 bytes and vector 16 bytes");
    return {};
  }
  const auto cipher = CbcEncrypt(text, key);
  if (!cipher) {
    eng::Log::Error("Crypt: encryption failed");
    return {};
  }
  return Base64::Encode(*cipher);
}

// The checks run from the outside in, so `why` names the first stage that failed; on success it is
// left untouched.
std::optional<std::string> Crypt::Decrypt(std::string_view cryptText, const Key& key, std::string* why) {
  if (!key.IsValid()) {
    SetWhy(why, "the key must be 32 bytes and the vector 16 bytes");
    return std::nullopt;
  }
  auto cipher = Base64::Decode(cryptText);
  if (!cipher) {
    SetWhy(why, "the text is not Base64");
    return std::nullopt;
  }
  if (cipher->empty() || cipher->size() % 16 != 0) {
    SetWhy(why, "the ciphertext is not a whole number of AES blocks");
    return std::nullopt;
  }
  auto plain = CbcDecrypt(*cipher, key);
  if (!plain) SetWhy(why, "the text does not decrypt with this key (bad padding)");
  return plain;
}
