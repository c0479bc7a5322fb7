#pragma once
// The save file as the developer menu moves it to and from the backend: its text
// exactly as stored, and a downloaded copy put in its place.
#include <string>
#include <string_view>

class DebugSaveFile {
 public:
  // The open store's file as stored (UTF-8 text: a BOM and Base64); empty when it
  // cannot be read.
  static std::string ReadText();
  // Puts downloaded bytes in place of the save file, only when they decode as a save
  // with this build's key; the file they replace is kept as the last-good copy (when
  // it was good), so the player's own progress can be had back. Then the open store
  // reloads from the new file. False, with `why`, and no file touched otherwise.
  static bool Install(std::string_view bytes, std::string& why);
};
