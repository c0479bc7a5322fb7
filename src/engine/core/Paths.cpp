/*
 * Builds the data and assets paths anew on each call: an override first, then an environment
 * variable, then a default. A new override shows at the next call but does not change paths
 * already handed out. Only EnsureDir touches the disk.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

fs::path& DataOverride() {
  static fs::path dir;
  return dir;
}

fs::path& AssetsOverride() {
  static fs::path dir;
  return dir;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

fs::path Paths::DataDir() {
  if (!DataOverride().empty()) return DataOverride();
  // An empty variable falls through to the default just like a missing one.
  if (const std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return fs::path(xdg) / "tomokaze";
  return fs::path(Env("HOME")) / ".local" / "share" / "tomokaze";
}

void Paths::SetDataDir(fs::path dir) { DataOverride() = std::move(dir); }

fs::path Paths::AssetsDir() {
  if (!AssetsOverride().empty()) return AssetsOverride();
  if (const std::string env = Env("TOMOKAZE_ASSETS"); !env.empty()) return env;
#ifdef TOMOKAZE_SOURCE_DIR
  return fs::path(TOMOKAZE_SOURCE_DIR) / "assets";
#else
  return "assets";
#endif
}

void Paths::SetAssetsDir(fs::path dir) { AssetsOverride() = std::move(dir); }

bool Paths::EnsureDir(const fs::path& dir) {
  std::error_code error;
  if (fs::is_directory(dir, error)) return true;
  fs::create_directories(dir, error);
  // The error code decides, not the return value, which is also false when the folder already
  // exists.
  if (error) {
    Log::Error("could not create the folder " + dir.string() + ": " + error.message());
    return false;
  }
  return true;
}

}  // namespace eng
