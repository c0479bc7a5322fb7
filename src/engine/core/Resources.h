#pragma once
// Text assets by name, resolved under Paths::AssetsDir(): "Jsons/ShiroData0",
// "Prefabs/TitlePanel", "kiyaku". The name is tried as given, then with ".txt",
// ".json" and ".bytes". A name that is empty, starts with '/' or '\', or contains
// ".." or a NUL is refused with a warning, so data can never reach outside assets/.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Resources {
 public:
  static std::optional<std::string> LoadText(std::string_view name);
  static bool Exists(std::string_view name);

  // The file a name stands for, trying the extensions in order ("" = as given);
  // nothing when refused or missing. Sprites and sounds resolve through this too.
  static std::optional<std::filesystem::path> Resolve(std::string_view name,
                                                      std::initializer_list<std::string_view> extensions);
  static bool IsSafeName(std::string_view name);
};

}  // namespace eng
