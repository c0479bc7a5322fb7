/*
 * Turns an asset name into an existing file under the assets folder and reads it; LoadText and
 * Exists share one extension list, and Resolve checks the name before it touches the disk.
 */
#include "engine/core/Resources.h"

#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace eng {
namespace {

std::optional<std::filesystem::path> ResolveText(std::string_view name) {
  return Resources::Resolve(name, {"", ".txt", ".json", ".bytes"});
}

}  // namespace

bool Resources::IsSafeName(std::string_view name) {
  return !name.empty() && name.front() != '/' && name.front() != '\\' &&
         name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view name,
                                                        std::initializer_list<std::string_view> extensions) {
  if (!IsSafeName(name)) {
    Log::Warning("resource name refused: \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  const std::filesystem::path base = Paths::AssetsDir();
  for (std::string_view extension : extensions) {
    // The extension is appended, not swapped: "kiyaku" gives kiyaku, kiyaku.txt, kiyaku.json and
    // kiyaku.bytes in turn. The first regular file wins, so a folder of that name is passed over.
    std::filesystem::path candidate = base / (std::string(name) + std::string(extension));
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  auto path = ResolveText(name);
  if (!path) return std::nullopt;
  auto text = FileIO::ReadFile(*path);
  if (!text) Log::Warning("resource could not be read: " + path->string());
  return text;
}

// Testing the name first keeps a refused name from logging the warning that Resolve gives.
bool Resources::Exists(std::string_view name) { return IsSafeName(name) && ResolveText(name).has_value(); }

}  // namespace eng
