/*
 * Finds settings as text by key and converts them to the type the caller asks for. The typed
 * getters all go through Find, which holds one mutex while it tries the overrides, the environment
 * and a cached copy of settings.json, in that order. The file is read by the first lookup that
 * gets as far as the file; SetConfigDir and Reload only mark the cache stale, leaving the reading
 * to a later lookup. A missing value or one that does not convert gives the caller's default.
 */
#include "engine/core/Settings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which a plain char above 127 can be, hence the
  // inner cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Settings are read from the main thread and from the backend client's worker.
struct Store {
  std::mutex mutex;
  std::map<std::string, std::string> overrides;  // by lower-case key
  fs::path configDir;
  bool fileLoaded = false;
  std::map<std::string, std::string> file;  // by lower-case key
};

Store& State() {
  static auto* store = new Store;  // never destroyed: the worker thread may read it at exit
  return *store;
}

// Null, arrays and objects have no text form here; LoadFile skips such members, so their keys look
// unset.
std::optional<std::string> AsText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  if (value.is_number()) return value.dump();
  return std::nullopt;
}

// Find calls this with the mutex held, so nothing in here may call back into Find: std::mutex is
// not recursive.
void LoadFile(Store& store) {
  // Set before the reading, so a missing or malformed file is tried once and not again on every
  // lookup.
  store.fileLoaded = true;
  store.file.clear();
  const fs::path path = (store.configDir.empty() ? Settings::ConfigDir() : store.configDir) / "settings.json";
  std::error_code error;
  // Checked before reading, to keep a huge file out of memory. When the size can't be had, as for
  // a missing file, the read below decides.
  if (const uintmax_t size = fs::file_size(path, error); !error && size > Settings::kMaxFileBytes) {
    Log::Warning("settings file ignored, it is larger than " + std::to_string(Settings::kMaxFileBytes) +
                 " bytes: " + path.string());
    return;
  }
  auto text = FileIO::ReadFile(path);
  if (!text) return;
  // The false turns exceptions off; malformed text gives a discarded value instead.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Warning("settings file ignored, it is not a JSON object: " + path.string());
    return;
  }
  // Names that differ only in case share one key, and the one visited last wins.
  for (const auto& [key, value] : json.items())
    if (auto textValue = AsText(value)) store.file[Lower(key)] = *textValue;
}

}  // namespace

// Every character other than a letter or digit becomes '_', so "backend.url" and "backend-url"
// share one variable.
std::string Settings::EnvironmentName(std::string_view key) {
  std::string name = "TOMOKAZE_";
  for (char c : key) {
    const bool keep = std::isalnum(static_cast<unsigned char>(c)) != 0;
    name += keep ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
  }
  return name;
}

std::optional<std::string> Settings::Find(std::string_view key) {
  Store& store = State();
  std::lock_guard lock(store.mutex);
  const std::string lower = Lower(key);
  if (auto it = store.overrides.find(lower); it != store.overrides.end()) return it->second;
  // A variable set to an empty text still counts as found and hides the file; the number getters
  // then return their default.
  if (const char* env = std::getenv(EnvironmentName(key).c_str())) return std::string(env);
  if (!store.fileLoaded) LoadFile(store);
  if (auto it = store.file.find(lower); it != store.file.end()) return it->second;
  return std::nullopt;
}

std::string Settings::Get(std::string_view key, std::string_view defaultValue) {
  auto value = Find(key);
  return value ? *value : std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) {
  auto value = Find(key);
  if (!value || value->empty()) return defaultValue;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old error would reject a good number.
  errno = 0;
  const long number = std::strtol(value->c_str(), &end, 10);
  // The end check turns away trailing text such as "12px"; the range check matters where long is
  // wider than int.
  if (errno != 0 || *end != '\0' || number < INT32_MIN || number > INT32_MAX) {
    Log::Warning("setting " + std::string(key) + " is not a whole number: " + *value);
    return defaultValue;
  }
  return static_cast<int>(number);
}

double Settings::GetDouble(std::string_view key, double defaultValue) {
  auto value = Find(key);
  if (!value || value->empty()) return defaultValue;
  char* end = nullptr;
  const double number = std::strtod(value->c_str(), &end);
  if (*end != '\0') {
    Log::Warning("setting " + std::string(key) + " is not a number: " + *value);
    return defaultValue;
  }
  return number;
}

double Settings::GetDoubleInRange(std::string_view key, double defaultValue, double min, double max) {
  const double number = GetDouble(key, defaultValue);
  // strtod also reads "nan" and "inf", so GetDouble can return them.
  if (std::isfinite(number) && number >= min && number <= max) return number;
  Log::Warning("setting " + std::string(key) + " is outside " + std::to_string(min) + " to " +
               std::to_string(max) + ", so it is " + std::to_string(defaultValue));
  return defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
  auto value = Find(key);
  if (!value) return defaultValue;
  const std::string lower = Lower(*value);
  if (lower == "1" || lower == "true" || lower == "yes" || lower == "on") return true;
  if (lower == "0" || lower == "false" || lower == "no" || lower == "off") return false;
  // Unlike the number getters, this falls back without a warning.
  return defaultValue;
}

void Settings::SetOverride(std::string_view key, std::string value) {
  Store& store = State();
  std::lock_guard lock(store.mutex);
  store.overrides[Lower(key)] = std::move(value);
}

void Settings::ClearOverrides() {
  Store& store = State();
  std::lock_guard lock(store.mutex);
  store.overrides.clear();
}

// Takes no lock, because LoadFile calls it while the mutex is held.
fs::path Settings::ConfigDir() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "tomokaze";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "") / ".config" / "tomokaze";
}

void Settings::SetConfigDir(fs::path dir) {
  Store& store = State();
  std::lock_guard lock(store.mutex);
  store.configDir = std::move(dir);
  // The cached values came from the old folder.
  store.fileLoaded = false;
}

void Settings::Reload() {
  Store& store = State();
  std::lock_guard lock(store.mutex);
  store.fileLoaded = false;
}

}  // namespace eng
