#pragma once
// Which device the game runs on and which version it is, for the title screen and
// the records it sends online.
#include <string_view>

namespace eng {

class PlatformInfo {
 public:
  enum class kPlatform { Linux, Web, Android };

  static std::string_view AppVersion();  // "0.1.0"
  static kPlatform Platform();
  static std::string_view PlatformName();  // "Linux"
};

}  // namespace eng
