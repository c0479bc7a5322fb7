#pragma once
// Long-lived manager of the rewarded video ad. Loading and showing the ad
// come with the video-ad work; until then the scene start-up creates it in
// its place in the manager order and it does nothing.
#include <string_view>

#include "lib/SingletonBehaviour.h"

class RewardedVideoAdManager : public SingletonBehaviour<RewardedVideoAdManager> {
 public:
  static constexpr std::string_view kTypeName = "RewardedVideoAdManager";
};
