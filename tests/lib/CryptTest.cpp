/*
 * Exercises text encryption from key to cipher text and back. Encrypt yields Base64 over padded
 * AES blocks, and Decrypt returns an optional plus, on request, a message naming the cause of a
 * failure. The last test reads keys through the settings, whose overrides are shared by the whole
 * process and therefore have to be cleared at its end.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "lib/Crypt.h"

namespace {

// Both lengths are valid, so a failure with this key comes from the decryption itself and not from
// the length check.
const Crypt::Key kOtherKey{std::string(32, 'B'), std::string(16, 'C')};

// An empty text passes; the size checks in the test below rule that case out.
bool IsPrintableAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

}  // namespace

TEST(Crypt, DefaultKeyAndVectorAreAsciiOfTheRightLengths) {
  EXPECT_EQ(Crypt::GetCodeA().size(), 32u);
  EXPECT_EQ(Crypt::GetCodeB().size(), 16u);
  EXPECT_TRUE(IsPrintableAscii(Crypt::GetCodeA()));
  EXPECT_TRUE(IsPrintableAscii(Crypt::GetCodeB()));
}

TEST(Crypt, DecryptGivesBackExactlyTheTextThatWasEncrypted) {
  // The lengths sit around the 16-byte block: empty, one byte, exactly one block, and 33 bytes,
  // which is one past two blocks. The last text adds multi-byte characters.
  const std::string texts[] = {"", "a", std::string(16, 'x'), std::string(33, 'y'),
                               "{\"keys\":[\"名無しさん\"],\"values\":[\"天下統一\"]}"};
  for (const auto& text : texts) {
    const std::string cipher = Crypt::Encrypt(text, Crypt::DefaultKey());
    // PKCS#7 always pads: a whole extra block when the text fills its blocks.
    const size_t cipherBytes = (text.size() / 16 + 1) * 16;
    // Base64 turns each started group of 3 bytes into 4 characters. A text of 16 bytes pads to 32,
    // giving 4 * (34 / 3) = 44 characters; 33 bytes pad to 48, giving 64.
    EXPECT_EQ(cipher.size(), 4 * ((cipherBytes + 2) / 3));
    EXPECT_EQ(Crypt::Decrypt(cipher, Crypt::DefaultKey()), text);
  }
}

TEST(Crypt, SameTextSameKeyGivesTheSameCipherText) {
  EXPECT_EQ(Crypt::Encrypt("stable", Crypt::DefaultKey()), Crypt::Encrypt("stable", Crypt::DefaultKey()));
  EXPECT_NE(Crypt::Encrypt("stable", Crypt::DefaultKey()), Crypt::Encrypt("stable", kOtherKey));
}

TEST(Crypt, NamesTheCauseWhenATextDoesNotDecrypt) {
  struct Case {
    std::string cipher;
    Crypt::Key key;
    const char* cause;
  };
  // Each row fails at a different step. The empty text is valid Base64 but holds no block at all,
  // and even an empty plain text encrypts to one block, so it is refused too.
  const Case cases[] = {
      {"not base64!", Crypt::DefaultKey(), "not Base64"},
      {"", Crypt::DefaultKey(), "whole number of AES blocks"},
      {"QUJD", Crypt::DefaultKey(), "whole number of AES blocks"},  // 3 bytes
      {Crypt::Encrypt("hello, castle", Crypt::DefaultKey()), kOtherKey, "does not decrypt"},
      {Crypt::Encrypt("hello", Crypt::DefaultKey()), Crypt::Key{"short", "iv"}, "32 bytes"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(Crypt::Decrypt(c.cipher, c.key, &why).has_value()) << c.cipher;
    EXPECT_NE(why.find(c.cause), std::string::npos) << why;
  }
}

TEST(Crypt, KeysComeFromTheSettingsAndAWrongLengthFallsBackToTheDefault) {
  eng::Settings::SetOverride("save_key", std::string(32, 'k'));
  eng::Settings::SetOverride("save_iv", std::string(16, 'v'));
  EXPECT_EQ(Crypt::SaveKey().key, std::string(32, 'k'));
  EXPECT_EQ(Crypt::SaveKey().iv, std::string(16, 'v'));
  EXPECT_EQ(Crypt::DataKey().key, Crypt::GetCodeA());  // the data key is its own setting

  eng::Settings::SetOverride("data_key", "too short");
  // The capture has to exist before DataKey reads the setting, or the error line would be missed.
  eng::LogCapture log;
  EXPECT_EQ(Crypt::DataKey().key, Crypt::GetCodeA());
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "data_key"));
  // Overrides outlive the test, so leaving them would change the keys that later tests in this
  // process see.
  eng::Settings::ClearOverrides();
}
