/*
 * Binds libcurl's functions into one table on the first call to Load and hands out that same table
 * afterwards; a failed attempt is kept too, so it is not tried again.
 */
#include "engine/net/CurlLibrary.h"

#include <optional>
#include <string>

#include "engine/core/SharedLibrary.h"

namespace eng {

namespace {

SharedLibrary& Library() {
  static SharedLibrary library("libcurl.so.4");
  return library;
}

std::optional<CurlLibrary> Bound() {
  SharedLibrary& library = Library();
  CurlLibrary curl;
  bool bound = library.IsOpen();
// One missing symbol leaves the whole result empty, and && skips the lookups after it.
#define TOMOKAZE_CURL_SYMBOL(name) bound = bound && library.Bind(curl.name, "curl_" #name);
  TOMOKAZE_CURL_FUNCTIONS(TOMOKAZE_CURL_SYMBOL)
#undef TOMOKAZE_CURL_SYMBOL
  if (bound) curl.global_init(CURL_GLOBAL_DEFAULT);
  return bound ? std::optional(curl) : std::nullopt;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load() {
  static const std::optional<CurlLibrary> curl = Bound();
  return curl ? &*curl : nullptr;
}

const char* CurlLibrary::LoadError() { return Library().Error().c_str(); }

}  // namespace eng
