/*
 * Returns the version defined at build time, else "0.0.0".
 */
#include "engine/core/AppInfo.h"

namespace eng {

std::string_view AppInfo::Version() {
#ifdef TOMOKAZE_VERSION
  return TOMOKAZE_VERSION;
#else
  return "0.0.0";
#endif
}

}  // namespace eng
