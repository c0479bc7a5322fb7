/*
 * Reads the settings that steer the local video ads and builds the ads themselves; Create reads no
 * options.
 */
#include "engine/platform/LocalAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/LocalVideoAd.h"

namespace eng {

namespace {

// The match is exact, so "Load" with a capital is warned about and counts as none.
LocalAdNetwork::kFailure ReadFailure() {
  const std::string mode = Settings::Get("ad_failure", "none");
  if (mode == "load") return LocalAdNetwork::kFailure::Load;
  if (mode == "play") return LocalAdNetwork::kFailure::Play;
  if (mode == "stop") return LocalAdNetwork::kFailure::Stop;
  if (mode != "none")
    Log::Warning("ad_failure: \"" + mode + "\" is none of none, load, play, stop; none is used");
  return LocalAdNetwork::kFailure::None;
}

}  // namespace

LocalAdNetwork::Options LocalAdNetwork::Options::FromSettings() {
  Options o;
  // Each default of the struct is handed over as the fallback, which keeps the numbers in the
  // header alone.
  o.fillRate = Settings::GetInt("ad_fill_rate", o.fillRate);
  o.loadSeconds = static_cast<float>(Settings::GetDouble("ad_load_seconds", o.loadSeconds));
  o.videoSeconds = static_cast<float>(Settings::GetDouble("ad_video_seconds", o.videoSeconds));
  o.skipSeconds = static_cast<float>(Settings::GetDouble("ad_skip_seconds", o.skipSeconds));
  o.failure = ReadFailure();
  return o;
}

std::unique_ptr<VideoAd> LocalAdNetwork::Create(VideoAd::kKind kind, const std::string& spotId,
                                                const std::string& apiKey, VideoAdEvents events) {
  (void)apiKey;  // the stand-in admits every key; a real network checks it
  // The caller owns the ad, which is given this network by reference.
  return std::make_unique<LocalVideoAd>(*this, kind, spotId, std::move(events));
}

}  // namespace eng
