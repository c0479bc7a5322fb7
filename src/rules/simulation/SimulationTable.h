#pragma once
// The simulator's table of one region: how often a campaign clears by play count,
// when a new player first clears, days per castle and per region (median and
// spread), rice left at the clear, how often techniques fire, how often captures
// and recruits succeed, and who joined. As text for people, as JSON for scripts;
// both are fixed by the records, so the same seed prints the same table.
#include <map>
#include <string>
#include <vector>

#include "rules/simulation/CampaignRecord.h"

struct Spread {
  int count = 0;
  int min = 0, p25 = 0, median = 0, p75 = 0, max = 0;
  static Spread Of(std::vector<int> values);  // nearest-rank quartiles
};

struct Ratio {
  int hits = 0, tries = 0;
  double Rate() const { return tries == 0 ? 0 : static_cast<double>(hits) / tries; }
};

struct SimulationTable {
  int region = 0;
  std::string regionName;
  int campaigns = 0;
  int players = 0;
  std::map<int, Ratio> clearByPlayCount;  // play count -> cleared / played
  Spread firstClear;                      // the play count of each player's first clear
  int neverCleared = 0;                   // players without a clear
  std::map<int, int> lostByReason;        // game-over reason -> lost campaigns
  Spread regionDays;                      // days of the cleared campaigns
  Spread riceAtClear;
  struct Castle {
    int id = 0;
    std::string name;
    Spread days;
  };
  std::vector<Castle> castles;  // in the order first taken
  Ratio techniques;             // attacks whose technique fired
  std::map<int, Ratio> techniquesByCategory;
  Ratio capture, recruit;
  std::map<int, int> joinsByReason;  // JoinBushoInfo reason -> joins
  struct Joined {
    int id = 0;
    std::string name;
    int times = 0;
  };
  std::vector<Joined> joined;  // most often first

  static SimulationTable Of(int region, const std::vector<CampaignRecord>& records,
                            const SimulationNames& names);
  std::string ToText() const;
  // One region's table as a JSON object.
  std::string ToJson() const;
};

// The tables of several regions: text one after the other, JSON as an array.
std::string TablesText(const std::vector<SimulationTable>& tables);
std::string TablesJson(const std::vector<SimulationTable>& tables);
