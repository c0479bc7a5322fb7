#pragma once
// The roster's world: the game headless over a bare game canvas, on small master
// data of its own beside the shipped templates, a campaign in region 1 and a siege
// of castle 12 not yet opened (no leader faces the player until OpenSiege()).
//
// The army (castle 11, region 1), by rank and SortId:
//   1 blue R5 (100 封鎖), 2 red R4 (320 引抜), 5 blue R4 (110 強攻), 4 red R3 (300 流言),
//   3 blue R2 (130 捕縛).
// Castle 12 defends with the warlords 20 to 23 (ranks 2 to 5).
// Reinforcements, unlocked once region 2 is cleared: 30 (castle 21, blue R3, 100 coins),
// 31 (castle 21, red R5, 50 coins), 32 (castle 31, blue R4, 200 coins).
#include <optional>
#include <string>
#include <vector>

#include "rules/siege/Siege.h"
#include "support/TestWorld.h"

class BushoListPanel;
struct BushoDataItem;

class RosterWorld : public TestWorld {
 public:
  RosterWorld();

  // Opens the roster for the siege; every dispatch is written to `dispatched`.
  BushoListPanel& OpenRoster();
  // Opens the siege's leader: capture and recruit techniques become usable.
  void OpenSiege();
  // Reinforcements are offered from now on (another region has been cleared).
  void EnableCall();

  // The warlords the roster lists, top to bottom.
  std::vector<int> Rows();
  // The path of a row's widget (`widget` empty: the row itself).
  static std::string RowPath(int bushoId, const std::string& widget = "");

  Siege siege;
  std::vector<int> dispatched;
};
