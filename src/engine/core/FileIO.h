#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class FileIO {
 public:
  // The file's bytes; nothing when it is missing or unreadable.
  static std::optional<std::string> ReadFile(const std::filesystem::path& path);
  // Replaces the file so that a crash at any moment leaves either the old file or
  // the new one, whole: writes a temporary file in the same folder, flushes and
  // fsyncs it, renames it over the target and fsyncs the folder. False, with an
  // error line and the old file untouched, when any step fails.
  static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
  // Makes `to` a copy of the file `from` as crash-safely as WriteFileAtomic: a hard
  // link renamed over `to` (no bytes copied), or, where links are not to be had,
  // the bytes of `from` written atomically. False, with an error line, on failure.
  static bool KeepCopyAtomic(const std::filesystem::path& from, const std::filesystem::path& to);
  // Deletes the temporary files that writers of `path` killed mid-write left
  // beside it (those whose process is gone), so they do not pile up.
  static void RemoveLeftoverTemporaries(const std::filesystem::path& path);
};

}  // namespace eng
