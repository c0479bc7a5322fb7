/*
 * Reads the share link from the settings on first use.
 */
#include "data/GameConstants.h"

#include "engine/core/Settings.h"

const std::string& GameConstants::TweetUrl() {
  static const std::string url = eng::Settings::Get("tweet_url", "https://example.com/tomokaze");
  return url;
}
