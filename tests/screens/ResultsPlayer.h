#pragma once
// A player for the results' scenarios: plays the launched game by taps from the
// title to the end of a campaign and back. Sieges are fought from the roster's go
// buttons: red warlords while the defenders have morale, blue ones after.
// Windows that wait for a tap (tutorials, notices, the evaluation, newcomers, the
// preparation, level-ups) are tapped through as they come.
#include <functional>
#include <string>

class TestWorld;

class ResultsPlayer {
 public:
  enum class End { Clear, GameOver, Stuck };

  explicit ResultsPlayer(TestWorld& world) : world_(world) {}

  // A first launch: the terms agreed, the title up.
  void AgreeTerms();
  // From the title: a new campaign of `areaId` at `shiroId`, up to its command menu.
  void StartCampaign(int areaId, int shiroId);
  // From the command menu: every attack and siege until the clear or the game-over
  // screen opens.
  End PlayCampaign(double gameSeconds = 4000);
  // From the command menu: the rice offered to the court, up to the game-over screen.
  void OfferRice();
  // The clear screen through its reward to its exit; back at the title.
  void LeaveClear();
  // The game-over screen left; back at the title.
  void LeaveGameOver();
  // The interstitial video after a campaign's end: waits until it may be skipped,
  // skips it and waits for the title.
  void WatchInterstitial();

  // Runs frames, tapping through waiting windows, until `done` or the game time passes.
  bool RunUntil(const std::function<bool()>& done, double gameSeconds);
  // One pass over the windows that wait for a tap; true when one was tapped.
  bool DismissWindows();
  bool AtTitle() const;
  bool AtMenu() const;

 private:
  void Tap(const std::string& path);
  bool PlayRosterTurn();

  TestWorld& world_;
};
