#pragma once
// The developer menu's save copies on the backend's file storage: the save file's
// text stored as "d_<name>.txt", and such a copy fetched and put in place of the save
// file. The name is checked first (DebugSaveName); the backend keeps these copies
// only where it is set to (docs/online.md). Each call answers once, on the main loop.
#include <functional>
#include <string>
#include <string_view>

class DebugSaveCopy {
 public:
  // ok, and on failure a line for the notice (the backend's error, or why not).
  using Done = std::function<void(bool ok, const std::string& error)>;

  static void Upload(std::string_view name, Done done);
  // Fetches the copy and installs it (DebugSaveFile::Install): a copy that does not
  // decode as a save replaces nothing.
  static void Download(std::string_view name, Done done);
};
