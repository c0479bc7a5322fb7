#pragma once
// The balance laboratory: auto-played campaigns, headless, on the real screens and
// sequences with nothing drawn. A simulated player plays what a player plays before
// auto-play takes over (the terms, the title, the region, the starting castle, the
// preparation window, the tutorials), switches auto-play on at the first command
// menu and leaves the clear and game-over screens; auto-play plays the rest.
//
// Each player starts on a save of its own in a temporary folder, which carries the
// long-term progress (play count, coins, levels, unlocks, cleared regions) from one
// of its campaigns to the next; the player's own save is never opened. The game
// owns the extension there, so auto-play needs no ticket and no advert plays.
//
// Everything is decided by the seed: the same seed gives the same campaigns. While
// nobody taps, frames run `step` seconds at a time; the game's draws never depend
// on frame timing (docs/autoplay.md), so the outcome is that of the 1/60 s step.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/simulation/CampaignRecord.h"

namespace eng {
class HeadlessHost;
}

struct SimulationOptions {
  static constexpr double kFixedStep = 1.0 / 60;
  static constexpr double kFastStep = 0.25;
  static constexpr double kMaxStep = 1;

  std::vector<int> regions;  // played one after the other
  int campaigns = 20;        // per region
  int career = 10;           // campaigns of one player before a new player starts
  uint64_t seed = 1;
  double step = kFastStep;
  // Starts the game headless for one player, on the data folder and clock set up
  // for it (the app: App::StartHeadless); null, with the reason, when it would not.
  std::function<std::unique_ptr<eng::HeadlessHost>(std::string& error)> startGame;
  // Called after every frame of the game (the demo photographs the screens here).
  std::function<void(eng::HeadlessHost&)> onFrame;
  // The player answers a screen only once this says so (unset: at once). The demo
  // holds the answer until the screen on top has been photographed.
  std::function<bool()> mayAnswer;
};

class Simulator {
 public:
  // Called after every campaign with the count done so far and the count asked for.
  using Progress = std::function<void(int done, int total)>;

  explicit Simulator(SimulationOptions options) : options_(std::move(options)) {}
  // Plays every campaign; false, with the reason, when the game would not start or
  // a campaign stopped moving.
  bool Run(std::vector<CampaignRecord>& records, std::string& error, const Progress& progress = {});
  const SimulationNames& Names() const { return names_; }
  // The game's warnings and errors while it played, each with how often.
  const std::map<std::string, int>& Logged() const { return logged_; }

 private:
  bool PlayCareer(int region, int player, int count, std::vector<CampaignRecord>& records, std::string& error,
                  const std::function<void()>& onCampaign);
  SimulationOptions options_;
  SimulationNames names_;
  std::map<std::string, int> logged_;
};
