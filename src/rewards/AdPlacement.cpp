/*
 * Takes the spot id and key of each kind of ad from the settings, with a default for each, and
 * checks their form. Check looks only at length and characters, so a pass does not mean that the
 * ad service knows the values. It logs a failure and returns false, leaving the reaction to its
 * caller.
 */
#include "rewards/AdPlacement.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace {
constexpr std::string_view kLocalKey = "5f0c1e2d3b4a59687766554433221100ffeeddcc";
}  // namespace

AdPlacement AdPlacement::Rewarded() {
  return {eng::Settings::Get("ad_rewarded_spot_id", "100101"),
          eng::Settings::Get("ad_rewarded_api_key", kLocalKey)};
}

AdPlacement AdPlacement::Interstitial() {
  return {eng::Settings::Get("ad_interstitial_spot_id", "100102"),
          eng::Settings::Get("ad_interstitial_api_key", kLocalKey)};
}

bool AdPlacement::IsSpotId(std::string_view text) {
  // "100101" passes; "10010" fails on its length and "10010a" on its last character.
  return text.size() == 6 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool AdPlacement::IsApiKey(std::string_view text) {
  // Upper-case A to F are refused, so a key that is otherwise well formed fails if written in
  // capitals.
  return text.size() == 40 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool AdPlacement::Check(std::string_view what) const {
  if (IsSpotId(spotId) && IsApiKey(apiKey)) return true;
  // The key is a secret of the build: its length is named, never its text.
  eng::Log::Error(std::string(what) + ": the ad placement \"" + spotId + "\" (key of " +
                  std::to_string(apiKey.size()) +
                  " characters) is not a 6-digit spot id with a 40-character lower-case hexadecimal key; "
                  "no ads are shown");
  return false;
}
