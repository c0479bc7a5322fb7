#pragma once
// Readable, stable names for table-driven cases in test listings: ctest shows a
// case by its printed value, which for a plain struct would be its raw bytes.
#include <string>
#include <string_view>

inline std::string TestLabel(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '.' || c == '-' || c == '*' || c == ' ';
    out += plain ? static_cast<char>(c) : '_';
  }
  return out;
}
