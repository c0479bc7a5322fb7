#pragma once
// Reconciling the save with the build's season (GameConstants::SEASON_NUM), as the
// title does at start.
class SeasonRule {
 public:
  enum class kAction {
    None,          // the stored season is the build's
    StoreSeason,   // no season stored yet: store it, nothing changes
    ChangeSeason,  // another season: clear a campaign under way, store it, announce it
  };
  static kAction Decide(int storedSeason, int buildSeason) {
    if (storedSeason == buildSeason) return kAction::None;
    return storedSeason == -1 ? kAction::StoreSeason : kAction::ChangeSeason;
  }
};
