#pragma once
// A small store of integer preferences (the two volume levels) in its own JSON file,
// separate from the save file. Changes stay in memory until Save, which replaces
// the file atomically.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Preferences {
 public:
  // The store the game uses: Paths::DataDir() / "preferences.json", opened on first use.
  static Preferences& Shared();

  // Reads the file. A missing file is an empty store; an unreadable or malformed one
  // is an empty store with a warning, and is replaced by the next Save. False then.
  bool Open(const std::filesystem::path& path);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file atomically; false (with an error line) when it cannot.
  bool Save() const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace eng
