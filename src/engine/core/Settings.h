#pragma once
// Settings of the build and of the machine: backend address and keys, ad ids, the
// save cipher key... never built into code. A key is looked up, first match wins, in:
//   1. an override set in this run (command-line flags, tests);
//   2. the environment variable TOMOKAZE_<KEY> (KEY upper-cased, '.' and '-' as '_');
//   3. settings.json in ConfigDir(), a JSON object whose member names are matched
//      without regard to case; strings, numbers and booleans are read as text;
//   4. the default given by the caller.
// Unknown members of settings.json are ignored; a malformed file, or one larger than
// kMaxFileBytes, is ignored with a warning.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Settings {
 public:
  static std::string Get(std::string_view key, std::string_view defaultValue = {});
  static std::optional<std::string> Find(std::string_view key);
  // Whole-number value; the default when unset or not a number.
  static int GetInt(std::string_view key, int defaultValue);
  static double GetDouble(std::string_view key, double defaultValue);
  // A finite number from `min` to `max`; else the default, with a warning when set.
  static double GetDoubleInRange(std::string_view key, double defaultValue, double min, double max);

  // settings.json holds a few dozen short values.
  static constexpr uintmax_t kMaxFileBytes = 1u << 20;
  // "1", "true", "yes", "on" are true; "0", "false", "no", "off" false; else the default.
  static bool GetBool(std::string_view key, bool defaultValue);

  static void SetOverride(std::string_view key, std::string value);
  static void ClearOverrides();

  // $XDG_CONFIG_HOME/tomokaze, or ~/.config/tomokaze.
  static std::filesystem::path ConfigDir();
  // Reads settings.json from another folder from now on (tests); empty: ConfigDir().
  static void SetConfigDir(std::filesystem::path dir);
  // Forgets the cached settings.json so the next lookup reads it again.
  static void Reload();

  static std::string EnvironmentName(std::string_view key);  // "TOMOKAZE_BACKEND_URL"
};

}  // namespace eng
