#pragma once
// Whether the device can reach the network, as online features ask before sending
// anything. With no backend configured (the setting backend_url is empty) the game
// has nowhere to go, so the answer is "not reachable" and every online feature
// reports its network error instead of waiting for a time-out.
namespace eng {

class Reachability {
 public:
  enum class kStatus { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

  static kStatus Current();
  static bool IsReachable() { return Current() != kStatus::NotReachable; }
  static const char* Name(kStatus status);  // for log lines
};

}  // namespace eng
