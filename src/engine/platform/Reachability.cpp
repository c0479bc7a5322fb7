#include "engine/platform/Reachability.h"

#include "engine/core/Settings.h"

namespace eng {

Reachability::kStatus Reachability::Current() {
  // A desktop has no carrier network; a configured backend is taken as reachable and
  // a real failure then comes back from the request itself.
  if (Settings::Get("backend_url").empty()) return kStatus::NotReachable;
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
