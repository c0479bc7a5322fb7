/*
 * Loads integer preferences from a JSON object into a map and writes the whole map back on
 * request. Open must come first, because it sets the path Save writes to; Shared does this for the
 * common store on first use. Getters and setters touch only the map, so changes without a later
 * Save are lost at exit.
 */
#include "engine/core/Preferences.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace eng {

Preferences& Preferences::Shared() {
  static Preferences shared = [] {
    Preferences p;
    p.Open(Paths::DataDir() / "preferences.json");
    return p;
  }();
  return shared;
}

bool Preferences::Open(const std::filesystem::path& path) {
  // Set before anything can fail, so a store left empty by a bad file can still be saved.
  path_ = path;
  values_.clear();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  auto text = FileIO::ReadFile(path);
  if (!text) {
    Log::Warning("preferences could not be read, starting empty: " + path.string());
    return false;
  }
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Warning("preferences file is not a JSON object, starting empty: " + path.string());
    return false;
  }
  for (const auto& [key, value] : json.items()) {
    // The type test runs first, so get sees only integers. 1.5 or 3000000000 (above INT_MAX,
    // 2147483647) is dropped and the loop goes on to the other keys.
    if (!value.is_number_integer() || value.get<long long>() < INT_MIN || value.get<long long>() > INT_MAX) {
      Log::Warning("preference " + key + " is not an integer, ignored");
      continue;
    }
    values_[key] = value.get<int>();
  }
  return true;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void Preferences::DeleteAll() { values_.clear(); }

bool Preferences::Save() const {
  if (path_.empty()) {
    Log::Error("preferences saved before a file was opened");
    return false;
  }
  // Starts as an object, not null, so an empty store is written as {} and Open accepts it.
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) json[key] = value;
  if (path_.has_parent_path() && !Paths::EnsureDir(path_.parent_path())) return false;
  return FileIO::WriteFileAtomic(path_, json.dump(2) + "\n");
}

}  // namespace eng
