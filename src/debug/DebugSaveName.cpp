/*
 * Checks a typed name byte by byte and builds the file name, so "test-1" becomes "d_test-1.txt".
 */
#include "debug/DebugSaveName.h"

#include <algorithm>

namespace {

bool IsAllowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

bool DebugSaveName::IsValid(std::string_view name) {
  // The empty test is needed because all_of is true for an empty range.
  return !name.empty() && name.size() <= static_cast<size_t>(kMaxLength) &&
         std::all_of(name.begin(), name.end(), IsAllowed);
}

std::string DebugSaveName::FileName(std::string_view name) { return "d_" + std::string(name) + ".txt"; }
