#pragma once
// What the balance simulator reads off the game while a campaign plays, and the
// names it collects for its table (SimulationTable).
#include <map>
#include <string>
#include <utility>
#include <vector>

// What one campaign did, read off the game while it played.
struct CampaignRecord {
  struct Attack {
    int planCategory = 0;  // AttackPlanDataItem::CalcCategory of the attacker's technique
    bool fired = false;
    bool operator==(const Attack&) const = default;
  };
  int region = 0;
  int player = 0;
  int playCount = 0;  // the player's play count once the campaign had started (1 for the first)
  int startShiroId = 0;
  bool cleared = false;
  int gameOverReason = 0;  // 1 rice ran out, 2 the army was spent (a lost campaign's last siege)
  int days = 0;            // at the last taken castle
  int kome = 0;            // rice left then
  std::vector<std::pair<int, int>> castleDays;  // castle id, days its siege took
  std::vector<Attack> attacks;
  int captureTries = 0, captureWins = 0;   // 捕縛
  int recruitTries = 0, recruitWins = 0;   // 引抜
  std::vector<std::pair<int, int>> joins;  // warlord id, JoinBushoInfo reason
  bool operator==(const CampaignRecord&) const = default;
};

// Names for the table, collected while the game ran.
struct SimulationNames {
  std::map<int, std::string> regions, castles, busho;
};
