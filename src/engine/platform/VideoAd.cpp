/*
 * Holds the process's one ad network, creating a LocalAdNetwork on first use when none is
 * installed; installing another destroys the one before it.
 */
#include "engine/platform/VideoAd.h"

#include "engine/platform/LocalAdNetwork.h"

namespace eng {

namespace {
std::unique_ptr<VideoAdNetwork>& Installed() {
  static std::unique_ptr<VideoAdNetwork> network;
  return network;
}
}  // namespace

VideoAdNetwork& VideoAdNetwork::Current() {
  if (!Installed()) Installed() = std::make_unique<LocalAdNetwork>();
  return *Installed();
}

void VideoAdNetwork::Install(std::unique_ptr<VideoAdNetwork> network) { Installed() = std::move(network); }

}  // namespace eng
