#pragma once
// libcurl, loaded when the first request is sent rather than linked: with its TLS,
// compression and name libraries it is a good part of what the loader would
// otherwise resolve at every start-up, and the title never goes on the network.
#include <curl/curl.h>

namespace eng {

// The functions the HTTP client calls, each under its name without "curl_".
// clang-format off
#define TOMOKAZE_CURL_FUNCTIONS(X) \
  X(global_init) \
  X(easy_init) \
  X(easy_cleanup) \
  X(easy_setopt) \
  X(easy_getinfo) \
  X(easy_strerror) \
  X(slist_append) \
  X(slist_free_all) \
  X(multi_init) \
  X(multi_cleanup) \
  X(multi_add_handle) \
  X(multi_remove_handle) \
  X(multi_perform) \
  X(multi_poll) \
  X(multi_info_read) \
  X(multi_wakeup)
// clang-format on

struct CurlLibrary {
#define TOMOKAZE_CURL_MEMBER(name) decltype(&curl_##name) name = nullptr;
  TOMOKAZE_CURL_FUNCTIONS(TOMOKAZE_CURL_MEMBER)
#undef TOMOKAZE_CURL_MEMBER

  // The loaded library, or null when it cannot be loaded (see LoadError()).
  static const CurlLibrary* Load();
  static const char* LoadError();
};

}  // namespace eng
