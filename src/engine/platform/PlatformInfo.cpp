/*
 * Answers from compile-time macros, so the platform is fixed when the program is built; the
 * version comes from AppInfo.
 */
#include "engine/platform/PlatformInfo.h"

#include "engine/core/AppInfo.h"

namespace eng {

std::string_view PlatformInfo::AppVersion() { return AppInfo::Version(); }

PlatformInfo::kPlatform PlatformInfo::Platform() {
#if defined(__EMSCRIPTEN__)
  return kPlatform::Web;
#elif defined(__ANDROID__)
  return kPlatform::Android;
#else
  // Any build that is neither Web nor Android reports Linux.
  return kPlatform::Linux;
#endif
}

std::string_view PlatformInfo::PlatformName() {
  switch (Platform()) {
    case kPlatform::Linux:
      return "Linux";
    case kPlatform::Web:
      return "Web";
    case kPlatform::Android:
      return "Android";
  }
  return "Linux";
}

}  // namespace eng
