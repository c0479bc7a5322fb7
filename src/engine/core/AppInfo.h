#pragma once
// Facts about this build of the game.
#include <string_view>

namespace eng {

class AppInfo {
 public:
  static std::string_view Version();  // "0.1.0", from the project version
  static std::string_view Name() { return "tomokaze"; }
};

}  // namespace eng
