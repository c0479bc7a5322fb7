#pragma once
// The game headless for the rewards' tests: the test world with the shipped data,
// a pinned local clock, a log capture and a started scene controller on a game
// canvas, the local ad network loading in a quarter of a second and the local
// store answering in a tenth, and helpers to reach a castle's fall, the balloon,
// the ad's video and the shop.
#include <string>
#include <utility>
#include <vector>

#include "support/TestWorld.h"

class RewardsWorld : public TestWorld {
 public:
  using Settings = std::vector<std::pair<std::string, std::string>>;
  explicit RewardsWorld(const Settings& settings = {});
  ~RewardsWorld();

  static constexpr int kHome = 404;   // the starting castle of these tests
  static constexpr int kTaken = 405;  // the castle they take
  static constexpr const char* kHomeBalloon = "GameCanvas/MapPanel/**/Shiro_404/AdBalloon/button";
  static constexpr const char* kVideo = "LocalAdVideo";
  static constexpr const char* kVideoClose = "LocalAdVideo/closeButton";

  // A campaign at kHome with the daily reward released (the balloon's feature),
  // the map open and a rewarded video loaded.
  void StartWithBalloonFeature();
  // The siege took kTaken: the evaluation is closed and the occupation played out.
  void TakeCastle();
  // Taps the balloon and waits for the video to be on screen.
  void StartVideo();
  // Lets the video play for `seconds` and closes it.
  void WatchAndClose(double seconds);
  bool IsVideoLoaded() const;
  std::string NoticeBody() const { return Text("GameCanvas/NoticePanel/windowBg/bodyText"); }
};
