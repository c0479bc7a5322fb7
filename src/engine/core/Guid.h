#pragma once
// Random version-4 GUIDs from the system's entropy (never the game's generator,
// so making a user name does not change a battle's draws).
#include <string>

namespace eng {

class Guid {
 public:
  // 36 characters, lower case, 8-4-4-4-12: "3f2b9c1e-8d4a-4c6f-9e2b-1a7d5c3e9f01".
  static std::string NewText();
  // `bytes` bytes from the system's secure generator as lower-case hex digits, for
  // secrets (the backend owner key); empty if the generator fails.
  static std::string NewSecretHex(int bytes);
};

}  // namespace eng
