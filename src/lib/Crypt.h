#pragma once
// The text cipher of the save file and of the master-data resources:
// AES-256-CBC with PKCS#7 padding over the UTF-8 bytes, carried as Base64 text.
//
// The key and vector are settings (see docs/save-and-data.md): the save file uses
// "save_key"/"save_iv", the master data "data_key"/"data_iv". Both default to the
// texts GetCodeA()/GetCodeB() build, which the shipped files were written with.
#include <optional>
#include <string>
#include <string_view>

class Crypt {
 public:
  // A 32-byte key and a 16-byte initialisation vector.
  struct Key {
    std::string key;
    std::string iv;
    bool IsValid() const { return key.size() == 32 && iv.size() == 16; }
  };

  // With the save-file key (settings "save_key"/"save_iv").
  static std::string Encrypt(std::string_view text);
  static std::optional<std::string> Decrypt(std::string_view cryptText, std::string* why = nullptr);

  static std::string Encrypt(std::string_view text, const Key& key);
  // Nothing when the text is not Base64 or does not decrypt with the key; `why`
  // then names the cause. The result is exactly the text that was encrypted.
  static std::optional<std::string> Decrypt(std::string_view cryptText, const Key& key,
                                            std::string* why = nullptr);

  // The default key text (32 ASCII characters) and vector text (16).
  static std::string GetCodeA();
  static std::string GetCodeB();

  static Key DefaultKey() { return {GetCodeA(), GetCodeB()}; }
  static Key SaveKey();  // settings "save_key"/"save_iv"
  static Key DataKey();  // settings "data_key"/"data_iv"
};
