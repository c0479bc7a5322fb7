#pragma once
// Where the game's files live.
#include <filesystem>

namespace eng {

class Paths {
 public:
  // The player's data: the save file and the preference store.
  // $XDG_DATA_HOME/tomokaze, or ~/.local/share/tomokaze, unless SetDataDir overrides
  // (a command-line flag; tests use a temporary folder). Not created by this call.
  static std::filesystem::path DataDir();
  static void SetDataDir(std::filesystem::path dir);  // empty: back to the default

  // What the game loads at run time: TOMOKAZE_ASSETS if set, else the repository's assets/.
  static std::filesystem::path AssetsDir();
  static void SetAssetsDir(std::filesystem::path dir);  // empty: back to the default

  // Creates the folder (and its parents) if needed; false with an error line when it cannot.
  static bool EnsureDir(const std::filesystem::path& dir);
};

}  // namespace eng
