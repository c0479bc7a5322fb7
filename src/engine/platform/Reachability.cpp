#include "engine/platform/Reachability.h"

#include "engine/core/Settings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

Reachability::kStatus Reachability::Current() {
  // A desktop has no carrier network; a configured backend is taken as reachable and
  // a real failure then comes back from the request itself.
  if (Settings::Get("backend_url").empty()) return kStatus::NotReachable;
#ifdef __EMSCRIPTEN__
  // A browser knows when the phone is offline (flight mode, no signal): the game
  // then says so at once instead of waiting for a request to fail.
  if (EM_ASM_INT({ return navigator.onLine ? 0 : 1; })) return kStatus::NotReachable;
#endif
  return kStatus::ReachableViaLocalAreaNetwork;
}

const char* Reachability::Name(kStatus status) {
  switch (status) {
    case kStatus::NotReachable:
      return "NotReachable";
    case kStatus::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case kStatus::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  return "?";
}

}  // namespace eng
