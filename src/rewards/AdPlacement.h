#pragma once
// An ad placement of the build: a spot id of 6 decimal digits and its key of 40
// lower-case hexadecimal characters, one pair per ad kind, read from the settings
// ad_rewarded_spot_id / ad_rewarded_api_key and ad_interstitial_spot_id /
// ad_interstitial_api_key (the defaults are the local ad network's own).
#include <string>
#include <string_view>

struct AdPlacement {
  std::string spotId;
  std::string apiKey;

  static AdPlacement Rewarded();
  static AdPlacement Interstitial();
  static bool IsSpotId(std::string_view text);
  static bool IsApiKey(std::string_view text);
  // Both in their formats; otherwise false with an error line naming `what`.
  bool Check(std::string_view what) const;
};
