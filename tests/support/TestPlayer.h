#pragma once
// A player for the scenario tests: plays the launched game by taps from the title
// to the end of a campaign and back. Sieges are fought from the roster's go
// buttons: red warlords while the defenders have morale, blue ones after.
// Windows that wait for a tap (tutorials, notices, the evaluation, newcomers, the
// preparation, level-ups) are tapped through as they come.
#include <functional>
#include <string>

class TestWorld;

class TestPlayer {
 public:
  enum class End { Clear, GameOver, Stuck };
  static constexpr const char* kClearExit = "GameCanvas/GameClearPanel/**/exitButton";

  explicit TestPlayer(TestWorld& world) : world_(world) {}

  // Blue warlords first whatever the morale (with ten times the dice, as the
  // developer switch gives, one blow takes a castle).
  bool blueFirst = false;

  // A first launch: the terms agreed, the title up.
  void AgreeTerms();
  // From the title: a new campaign of `areaId` at `shiroId`, up to its command menu.
  void StartCampaign(int areaId, int shiroId);
  // From the title: the stored campaign continued, up to what the map shows next
  // (the menu, the clear or the game-over screen).
  void ContinueCampaign();
  // From the command menu: one attack and its siege, until the map has moved on.
  void PlayBattle();
  // From the command menu: every attack and siege until the clear or the game-over
  // screen opens.
  End PlayCampaign(double gameSeconds = 4000);
  // From the command menu: the rice offered to the court, up to the game-over screen.
  void OfferRice();
  // The clear screen through its reward, up to its exit button.
  void PlayClearToItsExit();
  // The clear screen through its reward to its exit; back at the title.
  void LeaveClear();
  // The game-over screen left; back at the title.
  void LeaveGameOver();
  // The interstitial video after a campaign's end: waits until it may be skipped,
  // skips it and waits for the title.
  void WatchInterstitial();

  // In a siege whose roster waits: taps the go button of the next warlord (a red
  // one while the defenders have morale, else a blue one). False when none waits.
  bool DispatchNext();
  // Runs frames, tapping through waiting windows, until `done` or the game time passes.
  bool RunUntil(const std::function<bool()>& done, double gameSeconds);
  // One pass over the windows that wait for a tap; true when one was tapped.
  bool DismissWindows();
  bool AtTitle() const;
  bool AtMenu() const;
  bool AtEnd() const;  // the clear or the game-over screen is open

 private:
  void Tap(const std::string& path);

  TestWorld& world_;
};
