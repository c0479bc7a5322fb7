#pragma once
// The name a developer types for a save copy on the backend, which becomes the
// file name "d_<name>.txt". Only letters, digits, "-" and "_", 1 to kMaxLength
// characters, so a name can never reach another folder, another file type or a
// class of the backend ("../", "/", ".", blanks, quotes and control characters
// are all refused).
#include <string>
#include <string_view>

class DebugSaveName {
 public:
  static constexpr int kMaxLength = 32;

  static bool IsValid(std::string_view name);
  // "d_" + name + ".txt"; only for a valid name.
  static std::string FileName(std::string_view name);
};
